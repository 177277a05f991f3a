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
    Files::Use(nullptr);  // The next test in this process finds the real disk.
}

/// A scratch name that something else holds: a link to a file outside the folder, or another name of that file.
struct Planted {
    const char* name;
    void (*plant)(const Path& target, const Path& at);
};

TEST(Files, AScratchFileIsMadeNewAndNeverWritesThroughWhatStoodAtItsName) {
    const Planted cases[] = {
        {"SymbolicLink", [](const Path& target, const Path& at) { std::filesystem::create_symlink(target, at); }},
        {"HardLink", [](const Path& target, const Path& at) { std::filesystem::create_hard_link(target, at); }},
    };
    for (const auto& [name, plant] : cases) {
        SCOPED_TRACE(name);
        const TempFolder folder;
        const Path outside = folder / "outside.prefs";
        const Path file = folder / "data/save.json";
        Files::WriteAtomically(outside, "the player's other file");
        Files::WriteAtomically(file, "old");

        plant(outside, file.string() + ".new");
        Files::WriteAtomically(file, "new");
        EXPECT_EQ(Files::Read(file), "new");
        EXPECT_EQ(Files::Read(outside), "the player's other file");

        // A draft written on its own, as the archives write theirs, likewise.
        const Path draft = folder / "data/save.json.joint";
        plant(outside, draft);
        // So that a reader can tell such a draft from one of its own.
        if (std::string_view(name) == "HardLink") EXPECT_EQ(Files::System().Examine(draft)->names, 2U);
        Files::System().Write(draft, "draft");
        EXPECT_EQ(Files::Read(draft), "draft");
        EXPECT_EQ(Files::Read(outside), "the player's other file");
        EXPECT_EQ(Files::System().Examine(draft)->type, FileEntry::Type::File);
        EXPECT_EQ(Files::System().Examine(draft)->names, 1U);
    }
}

TEST(Files, AFolderAtAScratchNameIsAnErrorAndStays) {
    const TempFolder folder;
    const Path draft = folder / "save.json.new";
    std::filesystem::create_directories(draft / "inside");
    EXPECT_THROW(Files::System().Write(draft, "draft"), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(draft / "inside"));
}

}  // namespace
}  // namespace vialto::test
