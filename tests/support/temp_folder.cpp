/*
 * Gives a test its own folder under the system's temporary one, for the lifetime of the object.
 */
#include "support/temp_folder.hpp"

#include <cerrno>
#include <cstdlib>

#include "base/workers.hpp"

namespace vialto::test {

TempFolder::TempFolder() {
    std::string name = std::filesystem::temp_directory_path() / "vialto-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable buffer.
    if (!mkdtemp(name.data())) throw FileError("create", name, std::error_code(errno, std::generic_category()));
    _path = name;
}

TempFolder::~TempFolder() {
    Workers::WaitIdle();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace vialto::test
