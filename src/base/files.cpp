/*
 * Carries out file work through POSIX calls and `std::filesystem`, and turns their failures into
 * `FileError`. `OpenFile` holds a descriptor for the length of one operation, and `FileSystem`
 * builds its reads, writes and syncs on it. `Files` passes requests to the current `FileSystem`,
 * which `Use` can exchange, and combines its operations into an atomic write.
 */
#include "base/files.hpp"

#include <algorithm>
#include <array>
#include <cerrno>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/immortal.hpp"

namespace vialto {
namespace {

// Takes the reason from `errno`, so call it straight after the failed call, before anything else
// can change that.
[[noreturn]] void ThrowLastError(std::string_view action, const Path& path) {
    throw FileError(action, path, std::error_code(errno, std::generic_category()));
}

class OpenFile {
public:
    // The mode counts only when the file is created, and the process's umask narrows it.
    // `O_CLOEXEC` keeps the descriptor from passing to programs that this one executes.
    OpenFile(const Path& path, int flags) : _path(path), _descriptor(open(path.c_str(), flags | O_CLOEXEC, 0666)) {
        // Throwing here means the destructor doesn't run, so `close` never gets a negative
        // descriptor.
        if (_descriptor < 0) ThrowLastError("open", path);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { close(_descriptor); }

    std::string ReadAll() const {
        std::string bytes;
        std::array<char, 16384> buffer;
        // Zero means the end of the file and ends the loop, while -1 enters it and throws. The
        // macro repeats a call that a signal interrupted.
        while (const ssize_t count = TEMP_FAILURE_RETRY(read(_descriptor, buffer.data(), buffer.size()))) {
            if (count < 0) ThrowLastError("read", _path);
            bytes.append(buffer.data(), count);
        }
        return bytes;
    }

    void WriteAll(off_t offset, std::string_view bytes) const {
        while (!bytes.empty()) {
            // One call may write only a part: if 4 of 10 bytes went out, the next round writes the
            // other 6 at `offset` + 4.
            const ssize_t count = TEMP_FAILURE_RETRY(pwrite(_descriptor, bytes.data(), bytes.size(), offset));
            if (count < 0) ThrowLastError("write", _path);
            bytes.remove_prefix(count);
            offset += count;
        }
    }

    void Sync() const {
        if (TEMP_FAILURE_RETRY(fsync(_descriptor)) < 0) ThrowLastError("sync", _path);
    }

private:
    // Only a reference, so the path must outlive this object. The callers here use it as a
    // temporary within one statement.
    const Path& _path;
    int _descriptor;
};

std::shared_ptr<FileSystem>& Current() {
    static Immortal<std::shared_ptr<FileSystem>> current(std::make_shared<FileSystem>());
    return *current;
}

}  // namespace

FileError::FileError(std::string_view action, const Path& path, std::error_code code)
    : std::runtime_error(fmt::format("Cannot {} {}: {}", action, path.string(), code.message())), _code(code) {}

std::optional<uint64_t> FileSystem::Size(const Path& file) {
    struct stat status{};
    // Follows links, so one that leads nowhere counts as missing. A folder has a size too, which
    // makes `Files::Exists` true for it.
    if (stat(file.c_str(), &status) == 0) return status.st_size;
    // `ENOTDIR` means that a part of the path above the last name is no folder, so nothing can
    // exist there either.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    ThrowLastError("examine", file);
}

std::string FileSystem::Read(const Path& file) {
    return OpenFile(file, O_RDONLY).ReadAll();
}

std::vector<Path> FileSystem::List(const Path& folder) {
    std::vector<Path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // A separate error code, so that an entry removed while the folder is being read is left
        // out instead of ending the loop. Links to regular files pass this test, since it follows
        // them.
        std::error_code vanished;
        if (entry->is_regular_file(vanished)) files.push_back(entry->path());
    }
    if (error && error != std::errc::no_such_file_or_directory) throw FileError("list", folder, error);
    std::ranges::sort(files);
    return files;
}

std::optional<FileEntry> FileSystem::Examine(const Path& path) {
    struct stat status{};
    if (lstat(path.c_str(), &status) < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        ThrowLastError("examine", path);
    }
    FileEntry entry{.size = static_cast<uint64_t>(status.st_size), .names = static_cast<uint64_t>(status.st_nlink)};
    if (S_ISLNK(status.st_mode)) {
        entry.type = FileEntry::Type::Link;
    } else if (S_ISDIR(status.st_mode)) {
        entry.type = FileEntry::Type::Folder;
    } else if (!S_ISREG(status.st_mode)) {
        entry.type = FileEntry::Type::Other;
    }
    // The change time, which a rename sets too, and which nobody can set back.
    const auto changed =
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(status.st_ctim.tv_sec) + std::chrono::nanoseconds(status.st_ctim.tv_nsec)));
    // Cut to whole seconds, and negative if the system clock was set back after the change.
    entry.age = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - changed);
    return entry;
}

std::vector<Path> FileSystem::Entries(const Path& folder) {
    std::vector<Path> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        entries.push_back(entry->path());
    }
    if (error && error != std::errc::no_such_file_or_directory) throw FileError("list", folder, error);
    std::ranges::sort(entries);
    return entries;
}

void FileSystem::Write(const Path& file, std::string_view bytes) {
    // A scratch name may hold anything, such as a link to a file elsewhere: what stands there goes, and the file is
    // made new, never through a link, so that nothing written here lands outside its folder.
    if (unlink(file.c_str()) < 0 && errno != ENOENT) ThrowLastError("replace", file);
    // With `O_EXCL` the open fails if something has taken the name since the removal.
    OpenFile(file, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW).WriteAll(0, bytes);
}

void FileSystem::WriteAt(const Path& file, uint64_t offset, std::string_view bytes) {
    // The file isn't truncated, so bytes outside the written range stay. Starting beyond its end
    // leaves a gap that reads as zeros.
    OpenFile(file, O_WRONLY | O_CREAT).WriteAll(static_cast<off_t>(offset), bytes);
}

void FileSystem::Sync(const Path& fileOrFolder) {
    // Read-only, because a folder can't be opened for writing.
    OpenFile(fileOrFolder, O_RDONLY).Sync();
}

void FileSystem::Rename(const Path& from, const Path& to) {
    if (rename(from.c_str(), to.c_str()) < 0) ThrowLastError("replace", to);
}

void FileSystem::Remove(const Path& file) {
    if (unlink(file.c_str()) < 0 && errno != ENOENT) ThrowLastError("remove", file);
}

void FileSystem::CreateFolders(const Path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw FileError("create", folder, error);
}

FileSystem& Files::System() {
    return *Current();
}

void Files::Use(std::shared_ptr<FileSystem> system) {
    // This can free the previous system, so a reference from `System` must not be kept across the
    // call.
    Current() = system ? std::move(system) : std::make_shared<FileSystem>();
}

std::optional<std::string> Files::ReadIfExists(const Path& file) {
    if (!Exists(file)) return std::nullopt;
    return Read(file);
}

void Files::WriteAtomically(const Path& file, std::string_view bytes) {
    FileSystem& system = System();
    // A bare name such as "a.txt" has an empty parent path, which could be neither created nor
    // synced.
    const Path folder = file.has_parent_path() ? file.parent_path() : ".";
    // The draft stands in the same folder because a rename can't cross file systems.
    const Path draft = file.string() + ".new";
    system.CreateFolders(folder);
    try {
        system.Write(draft, bytes);
        // Must come before the rename: otherwise a crash could leave the final name on a file
        // whose bytes never reached the disk.
        system.Sync(draft);
        system.Rename(draft, file);
    } catch (const FileError&) {
        try {
            system.Remove(draft);
        } catch (const FileError&) {  // NOLINT(bugprone-empty-catch): the first error is the one to tell.
        }
        // The inner handler has ended by now, so this passes on the error from the write, sync or
        // rename.
        throw;
    }
    // Makes the rename itself last through a crash. If this throws, `file` already holds the new
    // bytes.
    system.Sync(folder);
}

Path Files::ProgramFolder() {
    // The link leads to the running executable, so the result doesn't depend on the working
    // directory. A failure here throws `std::filesystem::filesystem_error`, not `FileError`.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

}  // namespace vialto
