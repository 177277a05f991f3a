// How a batch of archives is written while the app runs, whatever the disk does meanwhile, and what a quit learns.
#include <atomic>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "base/unobserved_errors.hpp"
#include "framework/archive/archive_batch.hpp"
#include "framework/archive/archive_fixture.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/batch_intent.hpp"
#include "support/faulty_disk.hpp"

namespace vialto::nimbra {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using test::Finish;

class BatchWriteTest : public ArchiveTest {
protected:
    BatchWriteTest() {
        Log::SetEnabled(false);
        Shop()->SetInt("skin", 1);
        User()->SetInt("coins", 500);
        Workers::WaitIdle();
    }

    static std::shared_ptr<IPreferenceArchive> Shop() { return Archives::GetArchive<IPreferenceArchive>("shop"); }
    static std::shared_ptr<IPreferenceArchive> User() { return Archives::GetArchive<IPreferenceArchive>("user"); }

    static void Purchase(int skin, int coins) {
        const ArchiveBatch purchase;
        Shop()->SetInt("skin", skin);
        User()->SetInt("coins", coins);
    }

    /// The value that the file of `archive` holds for `key` now, as a launch would read it, or -1.
    int Stored(const std::string& archive, const std::string& key) const {
        const Path backup = PreferencePath(archive + ".tmp");
        const auto image = Files::ReadIfExists(fs::exists(backup) ? backup : PreferencePath(archive + ".prefs"));
        const auto records = DataClient::Bytes2FileHandle(image.value_or(""));
        const auto found = records.dataFromFile.find(key);
        return found == records.dataFromFile.end() ? -1 : std::get<int32_t>(found->second.data);
    }

    /// Every owed write tried once more, as the app does every few seconds.
    static void RetryOwed() {
        Workers::WaitIdle();
        ArchiveIo::RetryOwed();
        Workers::WaitIdle();
    }
};

/// Fails the first move of a draft into its place, and, if told, the first sync of a folder after an intent has been
/// put in place. Notes every rename and sync that happens.
class StallsAfterTheIntent final : public FileSystem {
public:
    explicit StallsAfterTheIntent(bool failSync) : _failSync(failSync), _failMove(!failSync) {}

    void Rename(const Path& from, const Path& to) override {
        if (from.extension() == ".joint" && _failMove.exchange(false)) Fail(to);
        FileSystem::Rename(from, to);
        Note("rename " + to.filename().string());
        if (to.filename() == "batch.intent") _intentPlaced = true;
    }
    void Sync(const Path& fileOrFolder) override {
        if (_intentPlaced && fs::is_directory(fileOrFolder) && _failSync.exchange(false)) Fail(fileOrFolder);
        FileSystem::Sync(fileOrFolder);
        if (fs::is_directory(fileOrFolder)) Note("sync " + fileOrFolder.filename().string());
    }

    std::vector<std::string> Done() {
        const std::scoped_lock lock(_mutex);
        return _done;
    }

private:
    [[noreturn]] static void Fail(const Path& path) {
        throw FileError("use", path, std::make_error_code(std::errc::io_error));
    }
    void Note(std::string operation) {
        const std::scoped_lock lock(_mutex);
        _done.push_back(std::move(operation));
    }

    std::atomic<bool> _failSync;
    std::atomic<bool> _failMove;
    std::atomic<bool> _intentPlaced = false;
    std::mutex _mutex;
    std::vector<std::string> _done;
};

TEST_F(BatchWriteTest, AnIntentLeftToCompleteOwesNothingThatTheNextLaunchWouldLose) {
    Files::Use(std::make_shared<StallsAfterTheIntent>(false));
    Purchase(2, 400);
    Workers::WaitIdle();
    ASSERT_TRUE(fs::exists(PreferencePath("batch.intent")));
    EXPECT_TRUE(ArchiveIo::HasOwed());
    EXPECT_THAT(ArchiveIo::OwedFiles(), IsEmpty());
    RetryOwed();
    EXPECT_EQ(Stored("shop", "skin"), 2);
    EXPECT_EQ(Stored("user", "coins"), 400);
    EXPECT_FALSE(ArchiveIo::HasOwed());
}

TEST_F(BatchWriteTest, AQuitNamesNoFileThatTheDiskOrAnIntentOnItHoldsAlready) {
    // An archive opened again while the intent that carries its changes is still to be completed.
    Files::Use(std::make_shared<StallsAfterTheIntent>(false));
    Purchase(2, 400);
    Workers::WaitIdle();
    User()->Dispose();
    EXPECT_EQ(User()->GetInt("coins"), 400);
    Workers::WaitIdle();
    EXPECT_TRUE(ArchiveIo::HasOwed());
    EXPECT_THAT(ArchiveIo::OwedFiles(), IsEmpty());
    Files::Use(nullptr);
    RetryOwed();
    EXPECT_EQ(Stored("user", "coins"), 400);
    EXPECT_FALSE(ArchiveIo::HasOwed());

    // A batch that failed, in which one file came back to what it held.
    Files::Use(std::make_shared<test::RefusesWritesTo>("shop.prefs.joint"));
    {
        const ArchiveBatch purchase;
        Shop()->SetInt("skin", 3);
        User()->SetInt("coins", 300);
        User()->SetInt("coins", 400);
    }
    Workers::WaitIdle();
    EXPECT_THAT(ArchiveIo::OwedFiles(), ElementsAre(PreferencePath("shop.prefs")));
    Files::Use(nullptr);
    RetryOwed();
    EXPECT_EQ(Stored("shop", "skin"), 3);
    EXPECT_FALSE(ArchiveIo::HasOwed());
}

TEST_F(BatchWriteTest, AnIntentRefusedAfterItWasPutInPlaceIsWrittenAgainWhole) {
    Files::Use(std::make_shared<StallsAfterTheIntent>(false));
    Purchase(2, 400);
    Workers::WaitIdle();
    // The disk spoils a draft before it moves: the intent that names it is refused, and the disk holds what it did.
    const Path draft = PreferencePath("shop.prefs.joint");
    std::string bytes = Files::Read(draft);
    bytes.back() ^= 1;
    Files::WriteAtomically(draft, bytes);

    User()->SetInt("gems", 9);
    RetryOwed();
    EXPECT_EQ(Stored("shop", "skin"), 2);
    EXPECT_EQ(Stored("user", "coins"), 400);
    EXPECT_EQ(Stored("user", "gems"), 9);
    EXPECT_FALSE(ArchiveIo::HasOwed());
    EXPECT_EQ(Reopen<IPreferenceArchive>("user")->GetInt("gems"), 9);
}

TEST_F(BatchWriteTest, ALaunchInTheMiddleOfARunLeavesTheRunsIntentToBeSyncedFirst) {
    const auto disk = std::make_shared<StallsAfterTheIntent>(true);
    Files::Use(disk);
    Purchase(2, 400);
    Workers::WaitIdle();
    ASSERT_TRUE(fs::exists(PreferencePath("batch.intent")));
    // An archive read for the first time completes what an earlier run left, but not what this one is writing.
    EXPECT_EQ(Archives::GetArchive<IPreferenceArchive>("other")->GetInt("level"), 0);
    RetryOwed();
    EXPECT_EQ(Stored("shop", "skin"), 2);
    EXPECT_EQ(Stored("user", "coins"), 400);

    const std::vector<std::string> done = disk->Done();
    const auto placed = std::ranges::find(done, "rename batch.intent");
    const auto firstMove = std::find_if(placed, done.end(), [](const std::string& operation) {
        return operation == "rename shop.prefs" || operation == "rename user.prefs";
    });
    ASSERT_NE(firstMove, done.end());
    EXPECT_NE(std::find(placed, firstMove, "sync Preferences"), firstMove) << fmt::format("{}", fmt::join(done, ", "));
}

TEST_F(BatchWriteTest, ABatchWhoseIntentsNameMayNotOutlastAPowerLossIsNotReportedStored) {
    Files::Use(std::make_shared<StallsAfterTheIntent>(true));
    Task<> landing;
    {
        const ArchiveBatch purchase;
        landing = ArchiveBatch::Landing();
        Shop()->SetInt("skin", 2);
        User()->SetInt("coins", 400);
    }
    // Those who act once the batch is stored, such as the level's copy on the platform, must not act yet.
    EXPECT_THAT([&] { Finish(landing); }, ThrowsWith("power loss"));
    // A quit names the player's files, not the intent: a power loss may yet take the intent's name, and the batch.
    EXPECT_THAT(ArchiveIo::OwedFiles(), ElementsAre(PreferencePath("shop.prefs"), PreferencePath("user.prefs")));
    RetryOwed();
    EXPECT_EQ(Stored("shop", "skin"), 2);
    EXPECT_EQ(Stored("user", "coins"), 400);
    EXPECT_FALSE(ArchiveIo::HasOwed());
}

TEST_F(BatchWriteTest, AnArchiveOpenedAgainAfterAFailedBatchWritesAfterIt) {
    // The disk takes the files, but not the drafts of one of them, which only a batch writes.
    Files::Use(std::make_shared<test::RefusesWritesTo>("user.prefs.joint"));
    Purchase(2, 400);
    Workers::WaitIdle();
    EXPECT_THAT(ArchiveIo::OwedFiles(), Contains(PreferencePath("user.prefs")));
    User()->Dispose();
    const auto reopened = User();
    // It goes on from what its former self changed, not from what the disk holds, which has not caught up.
    EXPECT_EQ(reopened->GetInt("coins"), 400);
    EXPECT_THROW(Finish(reopened->WaitForCompletion()), ReportedError);
    reopened->SetInt("coins", 450);
    Workers::WaitIdle();
    Files::Use(nullptr);
    RetryOwed();
    EXPECT_EQ(Stored("shop", "skin"), 2);
    EXPECT_EQ(Stored("user", "coins"), 450);
    EXPECT_FALSE(ArchiveIo::HasOwed());
    EXPECT_THAT(Logged(), Not(Contains(HasSubstr("was not written: ;"))));
}

TEST_F(BatchWriteTest, AnObjectArchiveOpenedAgainGoesOnFromTheSavesThatTheDiskHasNotTaken) {
    const auto record = [] { return Archives::GetArchive<IFileArchive>("record"); };
    record()->SetValue("old");
    Finish(record()->Save());
    // Every write of the record is refused, its drafts among them.
    Files::Use(std::make_shared<test::RefusesWritesTo>("record.txt"));
    {
        const ArchiveBatch win;
        User()->SetInt("coins", 400);
        record()->SetValue("won");
        record()->Save();
    }
    Workers::WaitIdle();
    record()->Dispose();
    EXPECT_EQ(record()->Value(), "won");
    record()->SetValue("played");
    record()->Save();
    Workers::WaitIdle();
    record()->Dispose();
    EXPECT_EQ(record()->Value(), "played");

    Files::Use(nullptr);
    RetryOwed();
    EXPECT_EQ(Files::ReadIfExists(ObjectPath("record.txt")), "played");
    EXPECT_EQ(Stored("user", "coins"), 400);
    EXPECT_FALSE(ArchiveIo::HasOwed());

    // A value that no write carries any more, as after the process ended, is what the disk holds.
    Files::Use(std::make_shared<test::RefusesWritesTo>("record.txt"));
    record()->SetValue("unsaved");
    record()->Save();
    Workers::WaitIdle();
    record()->Dispose();
    ArchiveIo::ForgiveAll();
    EXPECT_EQ(record()->Value(), "played");
}

TEST_F(BatchWriteTest, AClearTakesTheBatchesBeforeItAndLeavesTheSavesOfThoseAfter) {
    const auto record = Archives::GetArchive<IFileArchive>("record");
    Files::Use(std::make_shared<test::RefusesWritesTo>("record.txt.joint"));
    const auto saveInBatch = [&](const std::string& value) {
        const ArchiveBatch win;
        User()->SetInt("coins", User()->GetInt("coins") + 1);
        record->SetValue(value);
        record->Save();
    };
    saveInBatch("before");
    Workers::WaitIdle();
    {
        // The clear and the batch after it are both asked for before the archives' thread takes either.
        std::promise<void> release;
        ArchiveIo::Run("other", [held = release.get_future().share()] { held.wait(); });
        record->Clear();
        saveInBatch("after");
        release.set_value();
    }
    Workers::WaitIdle();
    EXPECT_THAT(ArchiveIo::OwedFiles(), Contains(ObjectPath("record.txt")));
    Files::Use(nullptr);
    RetryOwed();
    EXPECT_EQ(Files::ReadIfExists(ObjectPath("record.txt")), "after");
    EXPECT_EQ(Stored("user", "coins"), 502);
    EXPECT_FALSE(ArchiveIo::HasOwed());
}

/// Refuses the first draft of the record, and then the first move of a draft into its place.
class RefusesADraftAndThenAMove final : public FileSystem {
public:
    void Write(const Path& file, std::string_view bytes) override {
        if (file.filename() == "record.txt.joint" && !_draftRefused.exchange(true)) Fail(file);
        FileSystem::Write(file, bytes);
    }
    void Rename(const Path& from, const Path& to) override {
        if (_draftRefused && from.extension() == ".joint" && !_moveRefused.exchange(true)) Fail(to);
        FileSystem::Rename(from, to);
    }

private:
    [[noreturn]] static void Fail(const Path& path) {
        throw FileError("use", path, std::make_error_code(std::errc::io_error));
    }

    std::atomic<bool> _draftRefused = false;
    std::atomic<bool> _moveRefused = false;
};

TEST_F(BatchWriteTest, AClearThatLandsTheBatchBeforeItInAnIntentNotYetCompletedRemovesTheValueForGood) {
    const auto record = Archives::GetArchive<IFileArchive>("record");
    Files::Use(std::make_shared<RefusesADraftAndThenAMove>());
    {
        // The batch fails, and the clear, asked for before the archives' thread takes either, writes it first.
        std::promise<void> release;
        ArchiveIo::Run("other", [held = release.get_future().share()] { held.wait(); });
        {
            const ArchiveBatch win;
            User()->SetInt("coins", 501);
            record->SetValue("before");
            record->Save();
        }
        record->Clear();
        release.set_value();
    }
    RetryOwed();
    RetryOwed();
    EXPECT_EQ(Stored("user", "coins"), 501);
    EXPECT_FALSE(fs::exists(ObjectPath("record.txt")));
    EXPECT_FALSE(ArchiveIo::HasOwed());
    EXPECT_EQ(Reopen<IFileArchive>("record")->Value(), std::nullopt);
}

/// Writes a value far larger than any archive of the app holds, without taking the room.
class Huge final : public IObjectArchiveDelegate<Progress> {
    void ObjectSerialize(const Path& file, const std::optional<Progress>&) override {
        Files::System().Write(file, "x");
        fs::resize_file(file, kLargest + 1);
    }
    std::optional<Progress> DeserializeObject(const Path&) override { return Progress{}; }

    static constexpr std::uintmax_t kLargest = 64 * 1024 * 1024;
};

TEST_F(BatchWriteTest, ASaveTooLargeToBeCompletedIsLeftOutOfItsBatchAndFailsItsTask) {
    Archives::RegisterObjectArchiveCreator<Progress>(".huge", std::make_shared<Huge>());
    const auto huge = Archives::GetArchive<IObjectArchive<Progress>>("huge");
    Task<> saved;
    {
        const ArchiveBatch win;
        User()->SetInt("coins", 600);
        huge->SetValue({.level = 1});
        saved = huge->Save();
    }
    EXPECT_THAT([&] { Finish(saved); }, ThrowsWith("too large"));
    Workers::WaitIdle();
    EXPECT_EQ(Stored("user", "coins"), 600);
    EXPECT_FALSE(ArchiveIo::HasOwed());
    EXPECT_FALSE(fs::exists(ObjectPath("huge.huge")));
    EXPECT_FALSE(fs::exists(ObjectPath("huge.huge.joint")));
}

/// Writes a value that an archive may hold, but only two of which a batch may, without taking the room.
class Large final : public IObjectArchiveDelegate<Progress> {
    void ObjectSerialize(const Path& file, const std::optional<Progress>&) override {
        Files::System().Write(file, "x");
        fs::resize_file(file, kLargestObjectDraft / 4 * 3);
    }
    std::optional<Progress> DeserializeObject(const Path&) override { return Progress{}; }
};

TEST_F(BatchWriteTest, ASaveThatWouldMakeItsBatchTooLargeToBeCompletedIsLeftOutAndTheRestLands) {
    Archives::RegisterObjectArchiveCreator<Progress>(".large", std::make_shared<Large>());
    std::vector<Task<>> saved;
    {
        const ArchiveBatch win;
        User()->SetInt("coins", 600);
        for (const char* name : {"first", "second", "third"}) {
            const auto archive = Archives::GetArchive<IObjectArchive<Progress>>(name);
            archive->SetValue({.level = 1});
            saved.push_back(archive->Save());
        }
    }
    EXPECT_NO_THROW(Finish(saved[0]));
    EXPECT_NO_THROW(Finish(saved[1]));
    EXPECT_THAT([&] { Finish(saved[2]); }, ThrowsWith("too large"));
    Workers::WaitIdle();
    EXPECT_EQ(Stored("user", "coins"), 600);
    EXPECT_FALSE(ArchiveIo::HasOwed());
    EXPECT_TRUE(fs::exists(ObjectPath("second.large")));
    EXPECT_FALSE(fs::exists(ObjectPath("third.large")));
}

TEST_F(BatchWriteTest, ACustomArchiveMayNotTakeTheNameOfWhatTheArchivesPutBesideTheirFiles) {
    for (const char* extension : {".new", ".joint", ".damaged", ".tmp", ".intent", "", ".", "new", "./x"}) {
        EXPECT_THROW(Archives::RegisterObjectArchiveCreator<Progress>(extension, std::make_shared<Huge>()),
                     std::invalid_argument)
            << extension;
    }
    EXPECT_NO_THROW(Archives::RegisterObjectArchiveCreator<Progress>(".backups", std::make_shared<Huge>()));
}

TEST_F(BatchWriteTest, NoScratchFileIsWrittenThroughWhatStandsAtItsName) {
    const Path outside = DataFolder().parent_path() / "outside.txt";
    const auto plant = [&](const std::string& name, bool hard) {
        Files::WriteAtomically(outside, "keep");
        const Path scratch = PreferencePath(name);
        fs::remove(scratch);
        if (hard) {
            fs::create_hard_link(outside, scratch);
        } else {
            fs::create_symlink(outside, scratch);
        }
    };
    for (const bool hard : {false, true}) {
        for (const char* name : {"user.prefs.joint", "shop.prefs.joint", "batch.intent.new", "user.tmp.new"}) {
            SCOPED_TRACE(fmt::format("{} {}", hard ? "hard link at" : "link at", name));
            plant(name, hard);
            Purchase(3 + hard, 300 + hard);
            User()->SetInt("gems", 1 + hard);  // Changed in place, with a backup beside it first.
            Workers::WaitIdle();
            EXPECT_EQ(Files::Read(outside), "keep");
            EXPECT_EQ(Stored("user", "coins"), 300 + hard);
            EXPECT_EQ(Stored("user", "gems"), 1 + hard);
        }
    }
}

}  // namespace
}  // namespace vialto::nimbra
