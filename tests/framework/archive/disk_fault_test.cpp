// Runs a workload again and again, each time with the next file operation going wrong, and reloads what is left.
#include <functional>
#include <future>
#include <set>

#include "base/unobserved_errors.hpp"
#include "framework/archive/archive_batch.hpp"
#include "framework/archive/archive_fixture.hpp"
#include "framework/archive/archive_io.hpp"
#include "support/faulty_disk.hpp"

namespace vialto::nimbra {
namespace {

using namespace testing;
using test::Fault;
using test::FaultyDisk;
using test::Finish;

/// Keeps the archives' thread busy for as long as it lives, so that the changes made meanwhile are one batch.
class OneBatch {
public:
    OneBatch() {
        ArchiveIo::Run("other", [released = _release.get_future().share()] { released.wait(); });
    }
    ~OneBatch() {
        _release.set_value();
        Workers::WaitIdle();
    }

private:
    std::promise<void> _release;
};

class DiskFaultTest : public ArchiveTest, public WithParamInterface<Fault> {
protected:
    template <class Interface>
    using Step = std::function<void(Interface&)>;

    template <class Interface, class ReadState>
    void StrikeEveryOperation(const std::vector<Step<Interface>>& steps, ReadState stateOf) {
        Log::SetEnabled(false);
        for (int operation = 0;; ++operation) {
            SCOPED_TRACE(operation);
            Archives::DeleteArchive<Interface>("user");
            const auto archive = Archives::GetArchive<Interface>("user");
            const auto disk = std::make_shared<FaultyDisk>(GetParam(), operation);
            Files::Use(disk);

            auto before = stateOf(*archive);
            auto step = steps.begin();
            for (; step != steps.end() && !disk->HasStruck(); ++step) {
                before = stateOf(*archive);
                const OneBatch batch;
                (*step)(*archive);
            }
            // Where the app lives on, the next change must make up for the failed one.
            const bool recovers = GetParam() == Fault::Error && step != steps.end();
            if (recovers) (*step)(*archive);
            Workers::WaitIdle();
            Files::Use(nullptr);

            const auto after = stateOf(*archive);
            const bool mayRollBack = disk->HasStruck() && !recovers;
            ASSERT_THAT(stateOf(*Reopen<Interface>()), AnyOf(after, mayRollBack ? before : after));
            if (!disk->HasStruck()) {
                EXPECT_GT(operation, static_cast<int>(steps.size()) * 3);
                return;
            }
        }
    }
};

TEST_P(DiskFaultTest, PreferencesReloadAsBeforeOrAfterTheBatch) {
    const std::vector<Step<IPreferenceArchive>> steps = {
        [](auto& prefs) { prefs.SetInt("coins", 100), prefs.SetText("skin", "red"), prefs.SetBool("new", true); },
        [](auto& prefs) { prefs.SetInt("coins", 70'000), prefs.SetText("skin", "purple"); },
        [](auto& prefs) { prefs.DeleteKey("new"), prefs.SetLong("time", 1); },
        [](auto& prefs) {
            for (int length = 1; length <= 22; ++length) prefs.SetText("log", std::string(length, 'x'));
        },
        [](auto& prefs) { prefs.SetText("skin", "blue"), prefs.SetLong("time", -1); },
        [](auto& prefs) { prefs.DeleteAll(), prefs.SetInt("coins", 1); },
    };
    StrikeEveryOperation(steps, [](IPreferenceArchive& prefs) { return prefs.GetAll(); });
}

TEST_P(DiskFaultTest, ATextReloadsAsBeforeOrAfterTheSave) {
    // Text, because any start of it would pass for a value.
    const std::vector<Step<IFileArchive>> steps = {
        [](auto& text) { text.SetValue("the first text"), text.Save(); },
        [](auto& text) { text.SetValue("the second"), text.Save(); },
        [](auto& text) { text.SetValue("and the third one"), text.Save(); },
        [](auto& text) { text.Save(), text.Clear(); },
    };
    StrikeEveryOperation(steps, [](IFileArchive& text) { return text.Value(); });
}

/// What one action of the player changes: a skin in one file, the coins in another, and a record in a third.
struct Purchase {
    friend bool operator==(const Purchase&, const Purchase&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Purchase& purchase) {
        return out << purchase.skin << " " << purchase.coins << " " << purchase.record;
    }

    int skin = 0;
    int coins = 0;
    std::string record;
};

TEST_P(DiskFaultTest, ABatchOfSeveralArchivesReloadsAsBeforeOrAfterIt) {
    namespace fs = std::filesystem;
    Log::SetEnabled(false);
    const Path launch = DataFolder().parent_path() / "launch";
    // As the next launch finds them, once it has completed what the batch left.
    const auto stored = [&] {
        Files::Use(nullptr);
        fs::remove_all(launch);
        fs::copy(DataFolder(), launch, fs::copy_options::recursive);
        ArchiveBatch::CompleteInterrupted(launch);
        const auto valueOf = [&](const std::string& name, const std::string& key) {
            const Path file = launch / "Preferences" / (name + ".prefs");
            const Path backup = launch / "Preferences" / (name + ".tmp");
            const auto records = DataClient::Bytes2FileHandle(Files::Read(fs::exists(backup) ? backup : file));
            return std::get<int32_t>(records.dataFromFile.at(key).data);
        };
        return Purchase{valueOf("shop", "skin"), valueOf("user", "coins"),
                        Files::ReadIfExists(launch / "ObjectFiles" / "record.txt").value_or("")};
    };
    const Purchase before{1, 500, "bought 1"};
    const Purchase after{3, 300, "bought 3"};

    for (int operation = 0;; ++operation) {
        SCOPED_TRACE(operation);
        Archives::DeleteArchive<IPreferenceArchive>("shop");
        Archives::DeleteArchive<IPreferenceArchive>("user");
        Archives::DeleteArchive<IFileArchive>("record");
        const auto shop = Archives::GetArchive<IPreferenceArchive>("shop");
        const auto user = Archives::GetArchive<IPreferenceArchive>("user");
        const auto record = Archives::GetArchive<IFileArchive>("record");
        shop->SetInt("skin", before.skin);
        user->SetInt("coins", before.coins);
        record->SetValue(before.record);
        record->Save();
        Workers::WaitIdle();

        const auto disk = std::make_shared<FaultyDisk>(GetParam(), operation);
        Files::Use(disk);
        {
            const ArchiveBatch purchase;
            shop->SetInt("skin", after.skin);
            user->SetInt("coins", after.coins);
            record->SetValue(after.record);
            record->Save();
        }
        Workers::WaitIdle();
        const bool struck = disk->HasStruck();
        ASSERT_THAT(stored(), AnyOf(after, struck ? before : after));
        if (GetParam() == Fault::Error) {
            // The app lives on: the files are written again, together.
            ArchiveIo::RetryOwed();
            Workers::WaitIdle();
            EXPECT_EQ(stored(), after);
        }
        if (!struck) {
            EXPECT_GT(operation, 8);
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, DiskFaultTest, Values(Fault::Error, Fault::Kill, Fault::PowerLoss));

using DeadDiskTest = ArchiveTest;

TEST_F(DeadDiskTest, ReleasesWaitersAndKeepsAFileItCouldNotRead) {
    Files::WriteAtomically(PreferencePath("user.prefs"), DataClient::ToBytes("lv", 9));
    Files::Use(std::make_shared<FaultyDisk>(Fault::Kill, 0));
    const auto archive = Preferences();
    archive->SetInt("coins", 1);
    EXPECT_THROW(Finish(archive->WaitForCompletion()), ReportedError);
    EXPECT_THAT(Logged(), Contains(StartsWith("Archive user.prefs was not written")));

    Files::Use(nullptr);
    archive->SetInt("coins", 2);
    EXPECT_EQ(Reopen<IPreferenceArchive>()->GetInt("coins"), 2);
    EXPECT_EQ(Files::Read(PreferencePath("user.prefs.damaged")), DataClient::ToBytes("lv", 9));
}

TEST_F(DeadDiskTest, AWaitFailsOnlyIfTheLatestBatchFailed) {
    const auto archive = Preferences();
    Files::Use(std::make_shared<FaultyDisk>(Fault::Error, 0));
    archive->SetInt("coins", 1);
    const Task<> waited = archive->WaitForCompletion();
    Workers::WaitIdle();  // That batch has failed, but the main thread has not heard yet: the next change is a new one.
    archive->SetInt("coins", 2);
    EXPECT_NO_THROW(Finish(waited));
    EXPECT_THAT(Logged(), Contains(StartsWith("Archive user.prefs was not written")));

    Files::Use(nullptr);
    EXPECT_EQ(Reopen<IPreferenceArchive>()->GetInt("coins"), 2);
}

TEST_F(DeadDiskTest, AFailedSaveFailsTheTaskOfWhoeverWaitsAndIsNoFaultOfTheProgram) {
    const auto text = Archives::GetArchive<IFileArchive>("user");
    text->SetValue("kept");
    const int exceptions = Log::ExceptionCount();
    Files::Use(std::make_shared<FaultyDisk>(Fault::Kill, 0));
    EXPECT_THROW(Finish(text->Save()), ReportedError);
    text->Save();  // Dropped, and its failure with it.
    Workers::WaitIdle();

    Files::Use(nullptr);
    Finish(text->Save());
    EXPECT_EQ(Log::ExceptionCount(), exceptions);
    // Owed from the first failure until a save lands, which the log hears once each.
    EXPECT_THAT(Logged(), Contains(HasSubstr("was not written")).Times(1));
    EXPECT_THAT(Logged(), Contains(StartsWith("Archive user.txt has been written, as it was owed")).Times(1));
    EXPECT_FALSE(ArchiveIo::HasOwed());
    EXPECT_EQ(Reopen<IFileArchive>()->Value(), "kept");
}

TEST_F(DeadDiskTest, EverySaveThatAWriteStandsForFailsWithIt) {
    const auto text = Archives::GetArchive<IFileArchive>("user");
    Task<> first;
    Task<> second;
    {
        const OneBatch busy;  // Both saves are queued before the archives' thread takes either.
        Files::Use(std::make_shared<FaultyDisk>(Fault::Error, 0));
        text->SetValue("first");
        first = text->Save();
        text->SetValue("second");
        second = text->Save();
    }
    EXPECT_THROW(Finish(first), ReportedError);
    EXPECT_THROW(Finish(second), ReportedError);

    Files::Use(nullptr);
    Finish(text->Save());
    EXPECT_EQ(Reopen<IFileArchive>()->Value(), "second");
}

/// A disk that has no room for a while: every write, rename and removal fails until it is given some.
class FullDisk final : public FileSystem {
public:
    void Write(const Path& file, std::string_view bytes) override { Check(file), FileSystem::Write(file, bytes); }
    void WriteAt(const Path& file, uint64_t offset, std::string_view bytes) override {
        Check(file), FileSystem::WriteAt(file, offset, bytes);
    }
    void Rename(const Path& from, const Path& to) override { Check(to), FileSystem::Rename(from, to); }
    void Remove(const Path& file) override { Check(file), FileSystem::Remove(file); }

    std::atomic<bool> full = true;

private:
    void Check(const Path& file) const {
        if (full) throw FileError("write", file, std::make_error_code(std::errc::no_space_on_device));
    }
};

TEST_F(DeadDiskTest, AFileThatCouldNotBeWrittenIsWrittenAgainUntilItLands) {
    // The ways in which it is tried again: the next write of any archive, and a retry while the app runs, pauses or
    // quits.
    const std::vector<std::function<void()>> retries = {
        [] { Archives::GetArchive<IPreferenceArchive>("other")->SetInt("count", 1); },
        [] { ArchiveIo::RetryOwed(); },
    };
    for (const auto& retry : retries) {
        Archives::DeleteArchive<IPreferenceArchive>("shop");
        Archives::DeleteArchive<IPreferenceArchive>("settings");
        const auto shop = Archives::GetArchive<IPreferenceArchive>("shop");
        const auto settings = Archives::GetArchive<IPreferenceArchive>("settings");
        const auto disk = std::make_shared<FullDisk>();
        Files::Use(disk);
        shop->SetInt("tube_3", 1);
        settings->SetBool("sound", false);
        Workers::WaitIdle();
        ArchiveIo::RetryOwed();  // Still no room.
        Workers::WaitIdle();
        EXPECT_THROW(Finish(shop->WaitForCompletion()), ReportedError);

        disk->full = false;
        retry();
        Workers::WaitIdle();
        EXPECT_NO_THROW(Finish(shop->WaitForCompletion()));
        EXPECT_FALSE(ArchiveIo::HasOwed());
        Files::Use(nullptr);
        EXPECT_EQ(Reopen<IPreferenceArchive>("shop")->GetInt("tube_3"), 1);
        EXPECT_FALSE(Reopen<IPreferenceArchive>("settings")->GetBool("sound", true));
    }
    for (const char* file : {"shop.prefs", "settings.prefs"}) {
        EXPECT_THAT(Logged(), Contains(StartsWith(fmt::format("Archive {} was not written", file))).Times(2));
        EXPECT_THAT(Logged(), Contains(StartsWith(fmt::format("Archive {} has been written", file))).Times(2));
    }
}

TEST_F(DeadDiskTest, ABatchOfSavesAloneIsWrittenAgainUntilItLands) {
    // It lands through a retry, or through a later save of its own outside a batch.
    const std::vector<std::function<void(IFileArchive&)>> landings = {
        [](IFileArchive&) { ArchiveIo::RetryOwed(); },
        [](IFileArchive& text) { text.Save(); },
    };
    for (const auto& land : landings) {
        Archives::DeleteArchive<IFileArchive>("record");
        const auto text = Archives::GetArchive<IFileArchive>("record");
        const auto disk = std::make_shared<FullDisk>();
        Files::Use(disk);
        {
            const ArchiveBatch saves;
            text->SetValue("kept");
            text->Save();
        }
        Workers::WaitIdle();
        EXPECT_TRUE(ArchiveIo::HasOwed());
        ArchiveIo::RetryOwed();  // Still no room.
        Workers::WaitIdle();

        disk->full = false;
        land(*text);
        Workers::WaitIdle();
        EXPECT_FALSE(ArchiveIo::HasOwed());
        Files::Use(nullptr);
        EXPECT_EQ(Reopen<IFileArchive>("record")->Value(), "kept");
    }
    EXPECT_THAT(Logged(), Contains(StartsWith("Archive record.txt was not written")).Times(2));
    EXPECT_THAT(Logged(), Contains(StartsWith("Archive record.txt has been written")).Times(2));
}

TEST_F(DeadDiskTest, ASaveOutsideABatchIsWrittenAgainUntilItLandsAndAClearForgetsIt) {
    // It lands through a retry, or through the next write of another archive.
    const std::vector<std::function<void()>> landings = {
        [] { ArchiveIo::RetryOwed(); },
        [] { Archives::GetArchive<IPreferenceArchive>("other")->SetInt("count", 1); },
    };
    const auto disk = std::make_shared<FullDisk>();
    for (const auto& land : landings) {
        Archives::DeleteArchive<IFileArchive>("record");
        const auto text = Archives::GetArchive<IFileArchive>("record");
        disk->full = true;
        Files::Use(disk);
        text->SetValue("first");
        EXPECT_THROW(Finish(text->Save()), ReportedError);
        text->SetValue("kept");
        text->Save();  // Fails too, and takes the place of the first.
        Workers::WaitIdle();
        EXPECT_TRUE(ArchiveIo::IsOwed(ObjectPath("record.txt")));
        ArchiveIo::RetryOwed();  // Still no room.
        Workers::WaitIdle();

        disk->full = false;
        land();
        Workers::WaitIdle();
        EXPECT_FALSE(ArchiveIo::HasOwed());
        Files::Use(nullptr);
        EXPECT_EQ(Reopen<IFileArchive>("record")->Value(), "kept");
    }
    EXPECT_THAT(Logged(), Contains(StartsWith("Archive record.txt was not written")).Times(2));
    EXPECT_THAT(Logged(), Contains(StartsWith("Archive record.txt has been written")).Times(2));

    const auto text = Archives::GetArchive<IFileArchive>("record");
    disk->full = true;
    Files::Use(disk);
    text->SetValue("cleared");
    text->Save();
    Workers::WaitIdle();
    disk->full = false;
    text->Clear();
    EXPECT_FALSE(ArchiveIo::HasOwed());
    ArchiveIo::RetryOwed();
    Workers::WaitIdle();
    EXPECT_FALSE(Files::Exists(ObjectPath("record.txt")));
}

using BatchTest = ArchiveTest;

TEST_F(BatchTest, AMemberIsNeitherReadNorRemovedWhileTheBatchIsUnderWay) {
    const auto text = Archives::GetArchive<IFileArchive>("record");
    const auto prefs = Preferences();
    text->SetValue("before");
    Finish(text->Save());
    {
        const OneBatch busy;  // The batch's job waits behind another.
        {
            const ArchiveBatch win;
            prefs->SetInt("level", 3);
            text->SetValue("won");
            text->Save();
        }
        EXPECT_TRUE(ArchiveIo::IsBusy(ObjectPath("record.txt")));
        EXPECT_TRUE(ArchiveIo::IsBusy(PreferencePath("user.prefs")));
        // Were it removed at once, the batch would bring the file back.
        text->Clear();
    }
    EXPECT_EQ(Reopen<IFileArchive>("record")->Value(), std::nullopt);
    EXPECT_EQ(Reopen<IPreferenceArchive>()->GetInt("level"), 3);
}

TEST_F(BatchTest, ALaunchThatCannotCompleteABatchYetHoldsItsValuesAndKeepsItWhole) {
    // A purchase, cut short once its intent was written: each file's new form lies beside the old one.
    Files::WriteAtomically(PreferencePath("shop.prefs"), DataClient::ToBytes("tube_3", 0));
    Files::WriteAtomically(PreferencePath("shop.prefs.joint"), DataClient::ToBytes("tube_3", 1));
    Files::WriteAtomically(PreferencePath("user.prefs"), DataClient::ToBytes("coins", 500));
    Files::WriteAtomically(PreferencePath("user.prefs.joint"), DataClient::ToBytes("coins", 300));
    Files::WriteAtomically(ObjectPath("record.txt"), "bought 1");
    Files::WriteAtomically(ObjectPath("record.txt.joint"), "bought 3");
    Files::WriteAtomically(PreferencePath("batch.intent"),
                           R"([{"file":"Preferences/shop.prefs","backup":"Preferences/shop.tmp"},)"
                           R"({"file":"Preferences/user.prefs","backup":"Preferences/user.tmp"},)"
                           R"({"file":"ObjectFiles/record.txt","backup":"ObjectFiles/record.txt.tmp"}])");
    // This launch can't move them into place: the disk takes no writes.
    const auto disk = std::make_shared<FullDisk>();
    Files::Use(disk);
    const auto shop = Archives::GetArchive<IPreferenceArchive>("shop");
    const auto user = Archives::GetArchive<IPreferenceArchive>("user");
    EXPECT_EQ(shop->GetInt("tube_3"), 1);
    EXPECT_EQ(user->GetInt("coins"), 300);
    EXPECT_EQ(Archives::GetArchive<IFileArchive>("record")->Value(), "bought 3");

    // Room comes back, and a win changes one of them.
    disk->full = false;
    user->SetInt("coins", 350);
    Finish(user->WaitForCompletion());
    Files::Use(nullptr);
    EXPECT_EQ(Reopen<IPreferenceArchive>("shop")->GetInt("tube_3"), 1);
    EXPECT_EQ(Reopen<IPreferenceArchive>("user")->GetInt("coins"), 350);
    EXPECT_EQ(Reopen<IFileArchive>("record")->Value(), "bought 3");
    EXPECT_FALSE(std::filesystem::exists(PreferencePath("batch.intent")));
}

}  // namespace
}  // namespace vialto::nimbra
