/*
 * Holds an exclusive `flock` on the folder's own descriptor for as long as the object lives.
 */
#include "desktop/host/data_folder_lock.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "desktop/launch_error.hpp"

namespace vialto::desktop {
namespace {

// The default argument reads `errno` at the call, so nothing that may change it should come
// between the failure and this.
LaunchError Unwritable(const Path& folder, std::error_code code = {errno, std::generic_category()}) {
    return LaunchError(FileError("write to the data folder", folder, code).what());
}

/// Permissions don't tell: root passes them everywhere.
bool TakesNewFile(const Path& folder) {
    // `mkstemp` replaces the X's in place, so `name` is then the file to unlink.
    std::string name = folder / ".probe-XXXXXX";
    const int probe = mkstemp(name.data());
    if (probe < 0) return false;
    close(probe);
    unlink(name.c_str());
    return true;
}

void Claim(int descriptor, const Path& folder) {
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        throw LaunchError(fmt::format("Another instance is already using the data folder {}", folder.string()));
    }
    if (!TakesNewFile(folder)) throw Unwritable(folder);
}

}  // namespace

DataFolderLock::DataFolderLock(const Path& folder) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) throw Unwritable(folder, code);
    // Without `O_CLOEXEC` a program started from here would inherit the descriptor and could keep
    // the lock after the game ends.
    _descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_descriptor < 0) throw Unwritable(folder);
    try {
        Claim(_descriptor, folder);
    } catch (...) {
        // The destructor doesn't run for a constructor that throws.
        close(_descriptor);
        throw;
    }
}

DataFolderLock::~DataFolderLock() {
    close(_descriptor);
}

}  // namespace vialto::desktop
