#include "framework/runtime/json_storage.hpp"

#include "support/framework_test.hpp"

namespace vialto::nimbra {
namespace {

struct Score {
    int best = 1;
    std::string name;
};
BOOST_DESCRIBE_STRUCT(Score, (), (best, name))

using JsonStorageTest = test::FrameworkTest;

TEST_F(JsonStorageTest, IsWrittenOnlyOnSaveAndReadBack) {
    JsonStorage<Score> storage("Score", [] { return Score{.best = 5}; });
    storage.Data().name = "ไทย";
    EXPECT_FALSE(storage.Exists());

    storage.Save();
    EXPECT_EQ(Files::Read(DataFolder() / "Score"), R"({"best":5,"name":"ไทย"})");
    EXPECT_EQ(JsonStorage<Score>("Score").Data().best, 5);
}

TEST_F(JsonStorageTest, AFileWithoutARecordIsDeletedAndNoneOfItIsUsed) {
    for (const char* content : {"", "null", R"({"best": 7, "na)", R"({"best": 7, "name": 3})", "[7]"}) {
        Files::WriteAtomically(DataFolder() / "Score", content);
        JsonStorage<Score> storage("Score");
        EXPECT_EQ(storage.Data().best, 1) << content;
        EXPECT_FALSE(storage.Exists()) << content;
    }
}

TEST_F(JsonStorageTest, ACutWriteLeavesTheEarlierRecord) {
    struct FullDisk final : FileSystem {
        void Write(const Path& file, std::string_view bytes) override {
            FileSystem::Write(file, bytes.substr(0, bytes.size() / 2));
            throw FileError("write", file, std::make_error_code(std::errc::no_space_on_device));
        }
    };
    JsonStorage<Score> storage("Score");
    storage.Data().best = 2;
    storage.Save();

    Files::Use(std::make_shared<FullDisk>());
    storage.Data().best = 3;
    storage.Save();
    EXPECT_EQ(storage.Load().best, 2);
    EXPECT_EQ(storage.Data().best, 3);
}

}  // namespace
}  // namespace vialto::nimbra
