// Runs a workload again and again, each time with the next file operation going wrong, and reloads what is left.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>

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
            auto archive = Archives::GetArchive<Interface>("user");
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
            if (GetParam() != Fault::Error) {
                // The process has ended: what it held is gone, and the archive opened again reads the disk.
                archive.reset();
                ArchiveIo::ForgiveAll();
            }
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
        return ShopValues{valueOf("shop", "skin"), valueOf("user", "coins"),
                          Files::ReadIfExists(launch / "ObjectFiles" / "record.txt").value_or("")};
    };
    const ShopValues before{1, 500, "bought 1"};
    const ShopValues after{3, 300, "bought 3"};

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

/// What a launch finds of the shop's skin, the user's coins and the record, once it has completed what a batch left.
struct Found {
    friend bool operator==(const Found&, const Found&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Found& found) {
        return out << found.skin.value_or(-1) << " " << found.coins.value_or(-1) << " "
                   << found.record.value_or("(none)");
    }

    std::optional<int> skin;
    std::optional<int> coins;
    std::optional<std::string> record;
};

/// A disk that never fails, and syncs nothing: for the thousands of runs that set up and read what a fault left.
std::shared_ptr<FileSystem> CalmDisk() {
    return std::make_shared<FaultyDisk>(Fault::Error, std::numeric_limits<int>::max());
}

/// From a copy of the data folder, so that the run goes on. Once no file work is under way.
Found LaunchFinds(const Path& data) {
    namespace fs = std::filesystem;
    Files::Use(CalmDisk());
    const Path launch = data.parent_path() / "launch";
    fs::remove_all(launch);
    fs::copy(data, launch, fs::copy_options::recursive);
    ArchiveBatch::CompleteInterrupted(launch);
    const auto valueOf = [&](const std::string& name, const std::string& key) -> std::optional<int> {
        const Path file = launch / "Preferences" / (name + ".prefs");
        const Path backup = launch / "Preferences" / (name + ".tmp");
        const auto records =
            DataClient::Bytes2FileHandle(Files::ReadIfExists(fs::exists(backup) ? backup : file).value_or(""));
        const auto found = records.dataFromFile.find(key);
        if (records.occurError || found == records.dataFromFile.end()) return std::nullopt;
        return std::get<int32_t>(found->second.data);
    };
    return {valueOf("shop", "skin"), valueOf("user", "coins"),
            Files::ReadIfExists(launch / "ObjectFiles" / "record.txt")};
}

/// One action of the player, and what it makes of what the files hold.
struct Action {
    std::string name;
    std::function<void()> act;
    std::function<void(Found&)> change;
};

class SharedFileTest : public ArchiveTest, public WithParamInterface<std::tuple<Fault, int>> {};

TEST_P(SharedFileTest, ActionsAfterAFailedBatchLandWholeAndInTheirOrder) {
    const auto [fault, run] = GetParam();
    Log::SetEnabled(false);
    std::shared_ptr<IPreferenceArchive> shop;
    std::shared_ptr<IPreferenceArchive> user;
    std::shared_ptr<IFileArchive> record;
    const Action win{"win",
                     [&] {
                         const ArchiveBatch win;
                         user->SetInt("coins", user->GetInt("coins") + 100);
                         record->SetValue("won");
                         record->Save();
                     },
                     [](Found& found) { *found.coins += 100, found.record = "won"; }};
    const Action purchase{"purchase",
                          [&] {
                              const ArchiveBatch purchase;
                              user->SetInt("coins", user->GetInt("coins") - 200);
                              shop->SetInt("skin", 3);
                          },
                          [](Found& found) { *found.coins -= 200, found.skin = 3; }};
    const Action save{"save",
                      [&] {
                          record->SetValue("saved");
                          record->Save();
                      },
                      [](Found& found) { found.record = "saved"; }};
    const Action clear{"clear", [&] { record->Clear(); }, [](Found& found) { found.record.reset(); }};
    const Action coins{"coins", [&] { user->SetInt("coins", 50); }, [](Found& found) { found.coins = 50; }};
    // Each follows a win that fails at one operation; whatever strikes after, at any later operation, the files hold
    // the actions up to one of them, each whole.
    const std::vector<std::vector<Action>> runs = {{win, purchase}, {win, save}, {win, clear}, {win, coins, purchase}};
    {
        const std::vector<Action>& actions = runs.at(run);
        std::vector<Found> states{{1, 500, "before"}};
        std::string names;
        for (const Action& action : actions) {
            states.push_back(states.back());
            action.change(states.back());
            names += action.name + " ";
        }
        for (int error = 0;; ++error) {
            bool erred = false;
            for (int operation = error + 1;; ++operation) {
                SCOPED_TRACE(fmt::format("{}with an error at {} and then at {}", names, error, operation));
                Files::Use(CalmDisk());
                Archives::DeleteArchive<IPreferenceArchive>("shop");
                Archives::DeleteArchive<IPreferenceArchive>("user");
                Archives::DeleteArchive<IFileArchive>("record");
                shop = Archives::GetArchive<IPreferenceArchive>("shop");
                user = Archives::GetArchive<IPreferenceArchive>("user");
                record = Archives::GetArchive<IFileArchive>("record");
                shop->SetInt("skin", *states.front().skin);
                user->SetInt("coins", *states.front().coins);
                record->SetValue(*states.front().record);
                record->Save();
                Workers::WaitIdle();

                const auto disk = std::make_shared<FaultyDisk>(fault, operation, error);
                Files::Use(disk);
                for (const Action& action : actions) {
                    try {
                        action.act();
                    } catch (const FileError&) {  // NOLINT(bugprone-empty-catch): a removal at once, which failed.
                    }
                    Workers::WaitIdle();
                    if (&action == &actions.front()) erred = disk->HasErred();
                }
                const bool struck = disk->HasStruck();
                if (fault == Fault::Error) {
                    // The app lives on: what is owed lands at the next retry. A save or removal outside a batch that
                    // failed is not tried again, so the last action may be missing if it was one.
                    ArchiveIo::RetryOwed();
                    Workers::WaitIdle();
                    const bool triedOnce = &actions.back() != &actions.front() && actions.back().name != "purchase" &&
                                           actions.back().name != "coins";
                    ASSERT_THAT(LaunchFinds(DataFolder()),
                                AnyOf(states.back(), triedOnce ? states[states.size() - 2] : states.back()));
                } else {
                    ASSERT_THAT(states, Contains(LaunchFinds(DataFolder())));
                }
                if (!struck || !erred) break;
            }
            if (!erred) break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, SharedFileTest, Combine(Values(Fault::Error, Fault::Kill, Fault::PowerLoss), Range(0, 4)));

class DeadDiskTest : public ArchiveTest {
protected:
    /// Lets `land` write what is owed, once the disk has room again: then nothing is owed, and the record holds "kept".
    void ExpectTheRecordLandsKept(const std::function<void()>& land) {
        land();
        Workers::WaitIdle();
        EXPECT_FALSE(ArchiveIo::HasOwed());
        Files::Use(nullptr);
        EXPECT_EQ(Reopen<IFileArchive>("record")->Value(), "kept");
    }
};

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
        ExpectTheRecordLandsKept([&] { land(*text); });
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
        ExpectTheRecordLandsKept(land);
    }
    EXPECT_THAT(Logged(), Contains(StartsWith("Archive record.txt was not written")).Times(2));
    EXPECT_THAT(Logged(), Contains(StartsWith("Archive record.txt has been written")).Times(2));

    auto text = Archives::GetArchive<IFileArchive>("record");
    disk->full = true;
    Files::Use(disk);
    text->SetValue("cleared");
    text->Save();
    Workers::WaitIdle();
    // A clear that the disk refuses leaves the file as it was, and what the save owes, to be told at the quit; and the
    // value that the debt is to write, for this archive and one opened again, whose file would take it later.
    EXPECT_THROW(text->Clear(), FileError);
    EXPECT_THAT(ArchiveIo::OwedFiles(), ElementsAre(ObjectPath("record.txt")));
    EXPECT_EQ(text->Value(), "cleared");
    text = Reopen<IFileArchive>("record");
    EXPECT_EQ(text->Value(), "cleared");
    disk->full = false;
    text->Clear();
    EXPECT_FALSE(ArchiveIo::HasOwed());
    ArchiveIo::RetryOwed();
    Workers::WaitIdle();
    EXPECT_FALSE(Files::Exists(ObjectPath("record.txt")));
}

TEST_F(DeadDiskTest, AnArchiveOpenedAgainAfterARefusedClearGoesOnFromTheSaveThatIsOwed) {
    const auto text = Archives::GetArchive<IFileArchive>("record");
    text->SetValue("old");
    Finish(text->Save());
    const auto disk = std::make_shared<FullDisk>();
    Files::Use(disk);
    text->SetValue("kept");
    EXPECT_THROW(Finish(text->Save()), ReportedError);
    EXPECT_THROW(text->Clear(), FileError);
    // The file holds "old", but the save that is owed lands over it.
    EXPECT_EQ(Reopen<IFileArchive>("record")->Value(), "kept");
    disk->full = false;
    ExpectTheRecordLandsKept([] { ArchiveIo::RetryOwed(); });
}

TEST_F(DeadDiskTest, ABatchAfterAFailedSaveOfTheSameFileIsWhatLands) {
    // The failed save is owed with its own, older value, which must not stand for the batch's once written.
    const auto text = Archives::GetArchive<IFileArchive>("record");
    const auto disk = std::make_shared<FullDisk>();
    Files::Use(disk);
    text->SetValue("first");
    EXPECT_THROW(Finish(text->Save()), ReportedError);
    {
        const ArchiveBatch saves;
        text->SetValue("kept");
        text->Save();
    }
    Workers::WaitIdle();

    disk->full = false;
    ExpectTheRecordLandsKept([] {
        ArchiveIo::RetryOwed();
        Workers::WaitIdle();
        ArchiveIo::RetryOwed();
    });
}

/// A disk that stops taking changes at a chosen call, once armed: that call fails, and so does every change after it,
/// as on a disk that turns full or read-only at that moment. Reads go on working. It notes the changes it is asked
/// for, "call path".
class StopsTakingChanges final : public FileSystem {
public:
    /// From now on, the `nth` call of `call` ("examine", "write", "sync", "rename", "remove") on a path that ends in
    /// `suffix` is the one that fails first; if `passing`, the only one.
    void Arm(std::string call, std::string suffix, int nth = 1, bool passing = false) {
        const std::scoped_lock lock(_mutex);
        _call = std::move(call);
        _suffix = std::move(suffix);
        _left = nth;
        _passing = passing;
    }

    std::vector<std::string> Changes() const {
        const std::scoped_lock lock(_mutex);
        return _changes;
    }

    /// The examine that strikes fails; those after it work.
    std::optional<FileEntry> Examine(const Path& path) override {
        if (Strikes("examine", path)) Refuse(path);
        return FileSystem::Examine(path);
    }
    void Write(const Path& file, std::string_view bytes) override {
        Check("write", file), FileSystem::Write(file, bytes);
    }
    void WriteAt(const Path& file, uint64_t offset, std::string_view bytes) override {
        Check("write", file), FileSystem::WriteAt(file, offset, bytes);
    }
    void Sync(const Path& path) override { Check("sync", path), FileSystem::Sync(path); }
    void Rename(const Path& from, const Path& to) override { Check("rename", to), FileSystem::Rename(from, to); }
    void Remove(const Path& file) override { Check("remove", file), FileSystem::Remove(file); }
    void CreateFolders(const Path& folder) override { Check("create", folder), FileSystem::CreateFolders(folder); }

private:
    /// Whether this is the call that strikes; from it on, the disk takes no changes.
    bool Strikes(std::string_view call, const Path& path) {
        const std::scoped_lock lock(_mutex);
        if (_left == 0 || call != _call || !path.string().ends_with(_suffix) || --_left > 0) return false;
        _stopped = true;
        return true;
    }
    void Check(std::string_view call, const Path& path) {
        const bool strikes = Strikes(call, path);
        const std::scoped_lock lock(_mutex);
        _changes.push_back(fmt::format("{} {}{}", call, path.filename().string(), strikes ? " failed" : ""));
        if (_passing && _stopped) {
            _stopped = false;
            Refuse(path);
        }
        if (_stopped) Refuse(path);
    }
    [[noreturn]] static void Refuse(const Path& path) {
        throw FileError("change", path, std::make_error_code(std::errc::read_only_file_system));
    }

    mutable std::mutex _mutex;
    std::string _call;
    std::string _suffix;
    int _left = 0;
    bool _passing = false;
    bool _stopped = false;
    std::vector<std::string> _changes;
};

class QuitWordTest : public ArchiveTest {
protected:
    /// What a quit would name lost once it has tried every owed file again.
    static std::vector<Path> NamedAtQuit() {
        ArchiveIo::RetryOwed();
        Workers::WaitIdle();
        return ArchiveIo::OwedFiles();
    }
};

TEST_F(QuitWordTest, AFileIsNamedLostExactlyWhenTheDiskMayNotKeepItsLatestWrite) {
    struct Case {
        const char* what;
        bool inPlace;  ///< The write changes the file in place, by way of a backup, rather than replacing it whole.
        const char* call;
        const char* suffix;
        int nth;
        bool named;
    };
    const std::vector<Case> cases = {
        // A whole file is renamed into place and its folder synced; no backup stands, so there is none to remove.
        {"no backup to remove", false, "remove", "user.tmp", 1, false},
        {"no backup to look for", false, "examine", "user.tmp", 1, false},
        {"its rename not synced", false, "sync", "Preferences", 1, true},
        // In place, the backup stands until its removal lasts, and would win over the file at the next load.
        {"the backup not removed", true, "remove", "user.tmp", 1, true},
        {"the backup's removal not synced", true, "sync", "Preferences", 2, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Archives::DeleteArchive<IPreferenceArchive>("user");
        const auto disk = std::make_shared<StopsTakingChanges>();
        Files::Use(disk);
        const auto archive = Preferences();
        if (test.inPlace) {
            archive->SetInt("coins", 1);
            Finish(archive->WaitForCompletion());
        }
        disk->Arm(test.call, test.suffix, test.nth);
        archive->SetInt("gems", 5);
        Workers::WaitIdle();
        if (test.named) {
            EXPECT_THAT(NamedAtQuit(), ElementsAre(PreferencePath("user.prefs")));
        } else {
            EXPECT_THAT(NamedAtQuit(), IsEmpty());
            EXPECT_NO_THROW(Finish(archive->WaitForCompletion()));
            Files::Use(nullptr);
            EXPECT_EQ(Reopen<IPreferenceArchive>()->GetInt("gems"), 5);
        }
        Files::Use(nullptr);
        ArchiveIo::ForgiveAll();
    }
}

TEST_F(QuitWordTest, ChangesThatComeBackToTheValuesOnTheDiskAreNotNamedLost) {
    const auto user = Preferences();
    const auto shop = Archives::GetArchive<IPreferenceArchive>("shop");
    user->SetInt("coins", 1);
    Finish(user->WaitForCompletion());
    const auto disk = std::make_shared<FullDisk>();
    Files::Use(disk);
    {
        // Set and deleted again: other bytes than the file holds, but the same values.
        const ArchiveBatch purchase;
        user->SetInt("gems", 5);
        user->DeleteKey("gems");
        shop->SetInt("skin", 2);
    }
    Workers::WaitIdle();
    EXPECT_THAT(NamedAtQuit(), ElementsAre(PreferencePath("shop.prefs")));
    // The same change with a value that stays is lost.
    user->SetInt("gems", 6);
    Workers::WaitIdle();
    EXPECT_THAT(NamedAtQuit(), ElementsAre(PreferencePath("shop.prefs"), PreferencePath("user.prefs")));
}

TEST_F(QuitWordTest, ABatchIsNamedLostWhileItsIntentsNameMayNotLast) {
    struct Case {
        const char* what;
        const char* call;
        const char* suffix;
        int nth;
        bool named;
    };
    const std::vector<Case> cases = {
        // The drafts' folder is synced first, then the intent's rename.
        {"the intent's rename not synced", "sync", "Preferences", 2, true},
        // Once it is, the next launch moves the drafts that this run could not.
        {"a draft not moved", "rename", "user.prefs", 1, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Archives::DeleteArchive<IPreferenceArchive>("user");
        Archives::DeleteArchive<IPreferenceArchive>("shop");
        const auto user = Preferences();
        const auto shop = Archives::GetArchive<IPreferenceArchive>("shop");
        const auto disk = std::make_shared<StopsTakingChanges>();
        Files::Use(disk);
        disk->Arm(test.call, test.suffix, test.nth);
        {
            const ArchiveBatch purchase;
            user->SetInt("coins", 300);
            shop->SetInt("skin", 2);
        }
        Workers::WaitIdle();
        if (test.named) {
            EXPECT_THAT(NamedAtQuit(), ElementsAre(PreferencePath("shop.prefs"), PreferencePath("user.prefs")));
        } else {
            EXPECT_THAT(NamedAtQuit(), IsEmpty());
        }
        Files::Use(nullptr);
        ArchiveIo::ForgiveAll();
    }
}

TEST_F(QuitWordTest, ACompletionMakesTheMovesOfAnEarlierTryLastBeforeTheIntentGoes) {
    const auto user = Preferences();
    const auto text = Archives::GetArchive<IFileArchive>("record");
    const auto disk = std::make_shared<StopsTakingChanges>();
    Files::Use(disk);
    // Both drafts move, and the sync of the second's folder fails once.
    disk->Arm("sync", "ObjectFiles", 2, /*passing=*/true);
    {
        const ArchiveBatch purchase;
        user->SetInt("coins", 300);
        text->SetValue("skin 2");
        text->Save();
    }
    Workers::WaitIdle();
    EXPECT_THAT(NamedAtQuit(), IsEmpty());
    const std::vector<std::string> changes = disk->Changes();
    const auto failed = std::ranges::find(changes, "sync ObjectFiles failed");
    const auto removed = std::ranges::find(changes, "remove batch.intent");
    ASSERT_NE(failed, changes.end());
    ASSERT_NE(removed, changes.end());
    EXPECT_THAT(std::vector(failed + 1, removed), Contains("sync ObjectFiles")) << fmt::format("{}", changes);
}

TEST_F(QuitWordTest, AClearLastsOrIsNamedLost) {
    const auto text = Archives::GetArchive<IFileArchive>("record");
    text->SetValue("old");
    Finish(text->Save());
    const auto disk = std::make_shared<StopsTakingChanges>();
    Files::Use(disk);
    // Until the folder is synced, a power loss may bring the old value back.
    disk->Arm("sync", "ObjectFiles");
    text->Clear();
    Workers::WaitIdle();
    EXPECT_FALSE(Files::Exists(ObjectPath("record.txt")));
    EXPECT_THAT(NamedAtQuit(), ElementsAre(ObjectPath("record.txt")));
    // A clear that finds nothing left to remove owes that sync still.
    text->Clear();
    EXPECT_THAT(NamedAtQuit(), ElementsAre(ObjectPath("record.txt")));
    // Once the disk takes changes again, the sync is what was owed.
    Files::Use(nullptr);
    EXPECT_THAT(NamedAtQuit(), IsEmpty());
    EXPECT_FALSE(Reopen<IFileArchive>("record")->Value());
}

class BatchTest : public ArchiveTest {
protected:
    /// A file of a batch cut short once its intent was written: its old form in place, its new one beside it.
    struct CutFile {
        std::string file;
        std::string backup;
        std::string before;
        std::string after;
    };

    void LeaveACutBatch(const std::vector<CutFile>& files) const {
        std::vector<std::string> entries;
        for (const CutFile& cut : files) {
            Files::WriteAtomically(DataFolder() / cut.file, cut.before);
            Files::WriteAtomically(DataFolder() / (cut.file + ".joint"), cut.after);
            entries.push_back(fmt::format(R"({{"file":"{}","backup":"{}"}})", cut.file, cut.backup));
        }
        Files::WriteAtomically(PreferencePath("batch.intent"), fmt::format("[{}]", fmt::join(entries, ",")));
    }

    static CutFile Shop() {
        return {"Preferences/shop.prefs", "Preferences/shop.tmp", DataClient::ToBytes("tube_3", 0),
                DataClient::ToBytes("tube_3", 1)};
    }
};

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
    LeaveACutBatch({Shop(),
                    {"Preferences/user.prefs", "Preferences/user.tmp", DataClient::ToBytes("coins", 500),
                     DataClient::ToBytes("coins", 300)},
                    {"ObjectFiles/record.txt", "ObjectFiles/record.txt.tmp", "bought 1", "bought 3"}});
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

TEST_F(BatchTest, ASaveOrClearThatMustWaitForAnUnfinishedBatchIsOwedAndLandsAfterIt) {
    // Each must wait for the intent that names its file, or the intent would bring the older value back over it.
    const std::vector<std::pair<std::function<void(IFileArchive&)>, std::optional<std::string>>> changes = {
        {[](IFileArchive& text) { text.SetValue("won 4"), text.Save(); }, "won 4"},
        {[](IFileArchive& text) { text.Clear(); }, std::nullopt},
    };
    for (const auto& [change, stored] : changes) {
        Archives::DeleteArchive<IFileArchive>("record");
        // A win, cut short once its intent was written, which this launch can't complete: the disk takes no writes.
        LeaveACutBatch({{"Preferences/user.prefs", "Preferences/user.tmp", DataClient::ToBytes("level", 2),
                         DataClient::ToBytes("level", 3)},
                        {"ObjectFiles/record.txt", "ObjectFiles/record.txt.tmp", "won 2", "won 3"}});
        const auto disk = std::make_shared<FullDisk>();
        Files::Use(disk);
        // The app has both archives of the batch, and opens them.
        EXPECT_EQ(Preferences()->GetInt("level"), 3);
        const auto text = Archives::GetArchive<IFileArchive>("record");
        EXPECT_EQ(text->Value(), "won 3");

        change(*text);
        Workers::WaitIdle();
        EXPECT_TRUE(ArchiveIo::IsOwed(ObjectPath("record.txt")));

        disk->full = false;
        ArchiveIo::RetryOwed();
        Workers::WaitIdle();
        EXPECT_FALSE(ArchiveIo::HasOwed());
        Files::Use(nullptr);
        EXPECT_EQ(Reopen<IFileArchive>("record")->Value(), stored);
        EXPECT_EQ(Reopen<IPreferenceArchive>("user")->GetInt("level"), 3);
    }
}

TEST_F(BatchTest, AClearThatWaitsForAnIntentIsNotUndoneByAFailedBatchThatHeldTheFile) {
    LeaveACutBatch({Shop(), {"ObjectFiles/record.txt", "ObjectFiles/record.txt.tmp", "won 2", "won 3"}});
    const auto disk = std::make_shared<FullDisk>();
    Files::Use(disk);
    // The app has both archives of the cut batch, and opens them.
    const auto shop = Archives::GetArchive<IPreferenceArchive>("shop");
    const auto text = Archives::GetArchive<IFileArchive>("record");
    const auto user = Preferences();
    {
        const ArchiveBatch win;
        user->SetInt("level", 4);
        text->SetValue("won 4");
        text->Save();
    }
    Workers::WaitIdle();
    text->Clear();
    Workers::WaitIdle();
    {
        // Written with the failed win before it, which held the file before the clear.
        const ArchiveBatch next;
        user->SetInt("level", 5);
    }
    Workers::WaitIdle();

    disk->full = false;
    ArchiveIo::RetryOwed();
    Workers::WaitIdle();
    EXPECT_FALSE(ArchiveIo::HasOwed());
    Files::Use(nullptr);
    EXPECT_EQ(Reopen<IFileArchive>("record")->Value(), std::nullopt);
    EXPECT_EQ(Reopen<IPreferenceArchive>()->GetInt("level"), 5);
}

/// Stores a level as a row of stars, and has no way to store one below zero.
class StarsOrNothing final : public IObjectArchiveDelegate<Progress> {
    void ObjectSerialize(const Path& file, const std::optional<Progress>& data) override {
        if (data && data->level < 0) throw std::invalid_argument("no such level");
        Files::System().Write(file, std::string(data ? data->level : 0, '*'));
    }

    std::optional<Progress> DeserializeObject(const Path& file) override {
        return Progress{.level = static_cast<int>(Files::Read(file).size())};
    }
};

TEST_F(BatchTest, ASaveThatCannotBeEncodedIsLeftOutAndTheRestLands) {
    Archives::RegisterObjectArchiveCreator<Progress>(".stars", std::make_shared<StarsOrNothing>());
    const auto stars = Archives::GetArchive<IObjectArchive<Progress>>("progress");
    const auto record = Archives::GetArchive<IFileArchive>("record");
    const auto user = Preferences();
    Task<> starsSaved;
    Task<> recordSaved;
    {
        const ArchiveBatch win;
        user->SetInt("coins", 300);
        stars->SetValue({.level = -1});
        starsSaved = stars->Save();
        record->SetValue("won");
        recordSaved = record->Save();
    }
    Workers::WaitIdle();
    EXPECT_FALSE(ArchiveIo::HasOwed());
    // Its save says so, and the others that landed say that.
    EXPECT_THAT([&] { Finish(starsSaved); }, ThrowsWith("no such level"));
    EXPECT_NO_THROW(Finish(recordSaved));
    EXPECT_THAT(Logged(),
                Contains(AllOf(StartsWith("Archive progress.stars is left out"), HasSubstr("no such level"))));
    EXPECT_EQ(Reopen<IFileArchive>("record")->Value(), "won");
    EXPECT_EQ(Reopen<IPreferenceArchive>()->GetInt("coins"), 300);

    // Nor does it hold back what is written after.
    Reopen<IPreferenceArchive>()->SetInt("coins", 350);
    Workers::WaitIdle();
    EXPECT_EQ(Reopen<IPreferenceArchive>()->GetInt("coins"), 350);
    EXPECT_FALSE(std::filesystem::exists(ObjectPath("progress.stars.joint")));
}

/// Takes no writes until a load begins to read the draft; that read then waits, for a while, for the archives' thread
/// to move the draft away.
class DraftRaceDisk final : public FileSystem {
public:
    explicit DraftRaceDisk(Path draft) : _draft(std::move(draft)) {}

    std::string Read(const Path& file) override {
        if (file == _draft && !std::exchange(_readBegun, true)) {
            full = false;
            released.set_value();
            std::unique_lock lock(_mutex);
            _moved.wait_for(lock, std::chrono::milliseconds(500), [&] { return _wasMoved; });
        }
        return FileSystem::Read(file);
    }
    void Write(const Path& file, std::string_view bytes) override { Check(file), FileSystem::Write(file, bytes); }
    void WriteAt(const Path& file, uint64_t offset, std::string_view bytes) override {
        Check(file), FileSystem::WriteAt(file, offset, bytes);
    }
    void Remove(const Path& file) override { Check(file), FileSystem::Remove(file); }
    void Rename(const Path& from, const Path& to) override {
        Check(to), FileSystem::Rename(from, to);
        const std::scoped_lock lock(_mutex);
        _wasMoved |= from == _draft;
        _moved.notify_all();
    }

    std::atomic<bool> full = true;
    std::promise<void> released;  ///< The load has begun to read the draft.

private:
    void Check(const Path& file) const {
        if (full) throw FileError("write", file, std::make_error_code(std::errc::no_space_on_device));
    }

    Path _draft;
    bool _readBegun = false;
    std::mutex _mutex;
    std::condition_variable _moved;
    bool _wasMoved = false;
};

TEST_F(BatchTest, ALoadReadsADraftWholeWhileTheIntentIsBeingCompleted) {
    // A purchase whose intent a launch could not complete: the disk took no writes.
    LeaveACutBatch({Shop(),
                    {"Preferences/user.prefs", "Preferences/user.tmp", DataClient::ToBytes("coins", 500),
                     DataClient::ToBytes("coins", 300)}});
    const auto disk = std::make_shared<DraftRaceDisk>(PreferencePath("shop.prefs.joint"));
    Files::Use(disk);
    const auto user = Archives::GetArchive<IPreferenceArchive>("user");
    {
        // The user's next write, which completes the intent first, waits until the shop is being loaded.
        ArchiveIo::Run("other", [started = disk->released.get_future().share()] { started.wait(); });
        user->SetInt("coins", 350);
        const auto shop = Archives::GetArchive<IPreferenceArchive>("shop");
        EXPECT_EQ(shop->GetInt("tube_3"), 1);
        shop->SetInt("tube_4", 1);
    }
    Workers::WaitIdle();
    Files::Use(nullptr);
    EXPECT_EQ(Reopen<IPreferenceArchive>("shop")->GetInt("tube_3"), 1);
    EXPECT_EQ(Reopen<IPreferenceArchive>("user")->GetInt("coins"), 350);
    EXPECT_FALSE(std::filesystem::exists(PreferencePath("shop.prefs.damaged")));
    EXPECT_THAT(Logged(), Not(Contains(HasSubstr("starts empty"))));
}

}  // namespace
}  // namespace vialto::nimbra
