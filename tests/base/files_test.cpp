#include "base/files.hpp"

#include <gmock/gmock.h>

#include "support/temp_folder.hpp"

namespace vialto::test {
namespace {

class FullDisk final : public FileSystem {
    void Write(const Path& file, std::string_view bytes) override {
        FileSystem::Write(file, bytes.substr(0, bytes.size() / 2));
        throw FileError("write", file, std::make_error_code(std::errc::no_space_on_device));
    }
};

TEST(Files, ACutAtomicWriteLeavesTheOldFileAndNothingElse) {
    const TempFolder folder;
    const Path file = folder / "deep/save.json";
    EXPECT_EQ(Files::ReadIfExists(file), std::nullopt);
    Files::WriteAtomically(file, "old");

    Files::Use(std::make_shared<FullDisk>());
    EXPECT_THROW(Files::WriteAtomically(file, "new content"), FileError);
    EXPECT_EQ(Files::Read(file), "old");
    EXPECT_THAT(Files::System().List(file.parent_path()), testing::ElementsAre(file));
}

}  // namespace
}  // namespace vialto::test
