/*
 * Checks when a JsonStorage record reaches the disk, and what a later read makes of a missing,
 * damaged or half-written file. Saves go through Files, whose FileSystem some tests replace with
 * one that fails or stalls; after Workers::WaitIdle a queued save has finished.
 */
#include "framework/runtime/json_storage.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "base/workers.hpp"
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
    Workers::WaitIdle();
    EXPECT_EQ(Files::Read(DataFolder() / "Score"), R"({"best":5,"name":"ไทย"})");
    // This storage has no factory, so without the file best would be 1; the 5 can only have been
    // read back.
    EXPECT_EQ(JsonStorage<Score>("Score").Data().best, 5);
}

TEST_F(JsonStorageTest, AFileWithoutARecordIsDeletedAndNoneOfItIsUsed) {
    // The fourth text has a readable best of 7 beside a name of the wrong type. Expecting 1 shows
    // that such a record is dropped whole.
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

    // The first save must be finished before the swap, or FullDisk could get that write too.
    Workers::WaitIdle();
    Files::Use(std::make_shared<FullDisk>());
    storage.Data().best = 3;
    storage.Save();
    EXPECT_EQ(storage.Load().best, 2);
    EXPECT_EQ(storage.Data().best, 3);
}

TEST_F(JsonStorageTest, SavingDoesNotWaitForTheDiskButReadingDoes) {
    // A disk whose syncs wait until they are let go, or for long enough to fail the test.
    struct SlowDisk final : FileSystem {
        void Sync(const Path& fileOrFolder) override {
            std::unique_lock lock(mutex);
            freed.wait_for(lock, std::chrono::seconds(10), [&] { return free; });
            FileSystem::Sync(fileOrFolder);
        }
        void Free() {
            const std::scoped_lock lock(mutex);
            free = true;
            freed.notify_all();
        }
        std::mutex mutex;
        std::condition_variable freed;
        bool free = false;
    };
    const auto disk = std::make_shared<SlowDisk>();
    Files::Use(disk);
    JsonStorage<Score> storage("Score");
    storage.Data().best = 4;
    storage.Save();
    storage.Data().best = 6;
    storage.Save();
    // A plain FileSystem looks at the disk past SlowDisk, so this sees that no file stands there
    // yet.
    EXPECT_FALSE(FileSystem().Size(DataFolder() / "Score"));

    // Load blocks this thread until the saves are through, so the sync has to be let go from
    // another one.
    std::thread freeing([&] { disk->Free(); });
    EXPECT_EQ(storage.Load().best, 6);
    EXPECT_TRUE(storage.Exists());
    freeing.join();
    Workers::WaitIdle();
    Files::Use(nullptr);
}

}  // namespace
}  // namespace vialto::nimbra
