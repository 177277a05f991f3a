// What a launch does with what batches of archives left behind, whatever a crash, a failing disk or a hand put there.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>

#include "base/encoding.hpp"
#include "base/unobserved_errors.hpp"
#include "framework/archive/archive_batch.hpp"
#include "framework/archive/archive_fixture.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/batch_intent.hpp"

namespace vialto::nimbra {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using namespace testing;
using test::Finish;

/// The values that the sound files hold before the launch, and that no leftover may change.
using Held = ShopValues;

// Gives the stored bytes of one record. Records can simply be put one after another, which is how
// the tests build a file with two keys.
std::string Prefs(std::string_view key, int value) {
    return DataClient::ToBytes(key, value);
}

/// An entry of an intent as a batch of this version writes it, for `draft`.
std::string Entry(std::string_view file, std::string_view backup, std::string_view draft) {
    // The size and digest describe `draft`, not what lies on the disk. A test can therefore
    // promise one text and lay another, and the launch has to notice the difference.
    return Json({{"file", file}, {"backup", backup}, {"size", draft.size()}, {"sha256", Sha256Hex(draft)}}).dump();
}

/// A purchase that changes the skin, the coins and the record in one batch.
void Buy(const Held& after) {
    // The batch lasts as long as this object, so it needs a name: a temporary would end before the
    // first change. All three changes are made inside its scope and are committed together when
    // the function returns.
    const ArchiveBatch purchase;
    Archives::GetArchive<IPreferenceArchive>("shop")->SetInt("skin", after.skin);
    Archives::GetArchive<IPreferenceArchive>("user")->SetInt("coins", after.coins);
    const auto record = Archives::GetArchive<IFileArchive>("record");
    record->SetValue(after.record);
    record->Save();
}

/// What is under `folder`, each path with what it holds, a link with where it leads.
std::map<std::string, std::string> Snapshot(const Path& folder) {
    // The iterator doesn't follow links to folders, so a link that leads out of the tree is noted
    // but not walked.
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        // Asked first, because is_directory follows a link and would report one that leads to a
        // folder as a folder.
        if (entry.is_symlink()) {
            found[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            found[name] = "folder";
        } else {
            found[name] = Files::Read(entry.path());
        }
    }
    return found;
}

// The paths are made public because the leftovers below are laid by plain lambdas, which are no
// members of the class and could not reach protected names.
class BatchLaunchTest : public ArchiveTest {
public:
    using ArchiveTest::DataFolder;
    using ArchiveTest::ObjectPath;
    using ArchiveTest::PreferencePath;

    // Lays two sets of files before any archive is opened. Those outside are bait: a launch that
    // followed a link there would find a draft ready to replace 7 gems with 0. Those in the data
    // folder hold kBefore, so any other value seen later came from a leftover or a later save.
    BatchLaunchTest() {
        fs::create_directories(Outside());
        Files::WriteAtomically(Outside() / "victim.prefs", Prefs("gems", 7));
        Files::WriteAtomically(Outside() / "victim.tmp", Prefs("gems", 6));
        Files::WriteAtomically(Outside() / "victim.prefs.joint", Prefs("gems", 0));
        Files::WriteAtomically(PreferencePath("shop.prefs"), Prefs("skin", kBefore.skin));
        Files::WriteAtomically(PreferencePath("user.prefs"), Prefs("coins", kBefore.coins));
        Files::WriteAtomically(ObjectPath("record.txt"), kBefore.record);
    }

    /// A folder beside the data folder, which nothing of the game may touch.
    Path Outside() const { return DataFolder().parent_path() / "outside"; }

    void Intent(const std::string& text) const { Files::WriteAtomically(PreferencePath("batch.intent"), text); }
    /// A purchase cut short once its intent was written: the user's coins and one object file, each still its draft.
    void LeaveCoinsAnd(const std::string& object, const std::string& bytes) const;

protected:
    // The first call in a test is also the launch: opening the archives is what deals with a
    // leftover intent, so everything has to be laid on the disk before it.
    static Held Now() {
        return {Archives::GetArchive<IPreferenceArchive>("shop")->GetInt("skin"),
                Archives::GetArchive<IPreferenceArchive>("user")->GetInt("coins"),
                Archives::GetArchive<IFileArchive>("record")->Value().value_or("")};
    }

    // Drops each archive from memory first, so the values come from what was really written.
    static Held Reopened() {
        return {Reopen<IPreferenceArchive>("shop")->GetInt("skin"), Reopen<IPreferenceArchive>("user")->GetInt("coins"),
                Reopen<IFileArchive>("record")->Value().value_or("")};
    }

    std::vector<std::string> Errors() const {
        // Waits before taking the lock. The listener takes the same lock, so waiting for
        // background work while holding it could block both for good.
        Workers::WaitIdle();
        const std::scoped_lock lock(_mutex);
        return _errors;
    }

    static inline const Held kBefore{1, 500, "bought 1"};

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _errors;
    // Declared after the mutex and the list, so it starts listening once they exist and stops
    // before they are destroyed.
    Subscription _listener = Log::Listen([this](LogType type, std::string_view message) {
        const std::scoped_lock lock(_mutex);
        if (type == LogType::Error) _errors.emplace_back(message);
    });
};

/// Leftovers that no batch of the game leaves, or that the disk spoilt, each laid out in the data folder.
struct Leftover {
    const char* name;
    std::function<void(const BatchLaunchTest&)> lay;
};

class HostileLeftoverTest : public BatchLaunchTest, public WithParamInterface<Leftover> {
public:
    void Lay() const { GetParam().lay(*this); }
};

// Runs for every leftover below. The launch must give up the batch as a whole and report it, and
// the game must then be able to write a new batch and a lone archive as if nothing had been there.
TEST_P(HostileLeftoverTest, TouchesNothingOutsideReplacesNoSoundFileAndLetsLaterSavesLand) {
    Lay();
    // Taken after the leftover is laid and before the launch, so it can be compared again at the
    // very end.
    const auto outside = Snapshot(Outside());
    const auto start = std::chrono::steady_clock::now();
    // Not even the sound user draft of 300 coins may have landed, since a batch moves whole or not
    // at all.
    EXPECT_EQ(Now(), kBefore);
    // Mainly a limit for the intent of 100,000 entries, which has to be turned down without long
    // work.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_THAT(Errors(), Contains(HasSubstr("set aside")));

    const Held after{2, 400, "bought 2"};
    // A new batch needs the names of the intent and of the drafts, so it fails if the launch left
    // anything in their way.
    Buy(after);
    const auto extra = Archives::GetArchive<IPreferenceArchive>("extra");
    extra->SetInt("level", 9);
    EXPECT_NO_THROW(Finish(extra->WaitForCompletion()));
    EXPECT_NO_THROW(Finish(Archives::GetArchive<IPreferenceArchive>("user")->WaitForCompletion()));
    Workers::WaitIdle();
    // Nothing may be left to write again, which would mean that some save had failed on a
    // leftover.
    EXPECT_FALSE(ArchiveIo::HasOwed());
    EXPECT_EQ(Reopened(), after);
    EXPECT_EQ(Reopen<IPreferenceArchive>("extra")->GetInt("level"), 9);
    EXPECT_EQ(Snapshot(Outside()), outside);
}

const std::string kShopDraft = Prefs("skin", 3);
const std::string kUserDraft = Prefs("coins", 300);
// These two entries have the earlier form, without size and digest. A launch can then judge a
// draft by its content alone.
const std::string kShop = R"({"file":"Preferences/shop.prefs","backup":"Preferences/shop.tmp"})";
const std::string kUser = R"({"file":"Preferences/user.prefs","backup":"Preferences/user.tmp"})";

void Draft(const std::string& file, const std::string& bytes) {
    // A draft lies beside its file, under the file's full name with this ending added.
    Files::WriteAtomically(file + ".joint", bytes);
}

// Both entries carry the true size and digest of their drafts, so nothing in the intent itself
// gives a reason to refuse it.
void BatchLaunchTest::LeaveCoinsAnd(const std::string& object, const std::string& bytes) const {
    Draft(PreferencePath("user.prefs"), kUserDraft);
    Draft(ObjectPath(object), bytes);
    Intent("[" + Entry("Preferences/user.prefs", "Preferences/user.tmp", kUserDraft) + "," +
           Entry("ObjectFiles/" + object, "ObjectFiles/" + object + ".tmp", bytes) + "]");
}

// Every case but the intent that is a folder also lays a sound draft of 300 coins for the user's
// file. If a launch completed just the good part of a batch, the coins would read 300 instead of
// 500 and the test would fail.
INSTANTIATE_TEST_SUITE_P(
    , HostileLeftoverTest,
    Values(Leftover{"BackupNamesAnotherFile",
                    [](const BatchLaunchTest& test) {
                        Draft(test.PreferencePath("user.prefs"), kUserDraft);
                        // A backup must be the one that belongs to its file. Here it is another
                        // archive's file, which would be lost if the launch used that name for the
                        // user's backup.
                        test.Intent(R"([{"file":"Preferences/user.prefs","backup":"Preferences/shop.prefs"}])");
                    }},
           Leftover{"GarbledDraft",
                    [](const BatchLaunchTest& test) {
                        // The s suffix matters: it builds a string of the full length, where a
                        // plain literal would end at the first zero byte.
                        Draft(test.PreferencePath("shop.prefs"), "\x0B\0\0\0\x02\x09\0\0\0skin"s);
                        Draft(test.PreferencePath("user.prefs"), kUserDraft);
                        test.Intent("[" + kShop + "," + kUser + "]");
                    }},
           Leftover{"EmptyDraft",
                    [](const BatchLaunchTest& test) {
                        // An empty draft has no record that could be called broken, so it must be
                        // refused for being empty, or the skin would be lost.
                        Draft(test.PreferencePath("shop.prefs"), "");
                        Draft(test.PreferencePath("user.prefs"), kUserDraft);
                        test.Intent("[" + kShop + "," + kUser + "]");
                    }},
           Leftover{"DraftCutAtARecordsEnd",
                    [](const BatchLaunchTest& test) {
                        // The intent describes two records and the disk holds the first. What is
                        // there reads as a sound file, so the size and digest alone show that
                        // "tube" was cut off.
                        const std::string whole = kShopDraft + Prefs("tube", 4);
                        Draft(test.PreferencePath("shop.prefs"), kShopDraft);
                        Draft(test.PreferencePath("user.prefs"), kUserDraft);
                        test.Intent("[" + Entry("Preferences/shop.prefs", "Preferences/shop.tmp", whole) + "," +
                                    Entry("Preferences/user.prefs", "Preferences/user.tmp", kUserDraft) + "]");
                    }},
           Leftover{"ObjectDraftOfOtherBytes",
                    [](const BatchLaunchTest& test) {
                        // Both texts are eight characters long and plain text has no format to
                        // check, which leaves the digest to tell them apart.
                        Draft(test.ObjectPath("record.txt"), "bought 9");
                        Draft(test.PreferencePath("user.prefs"), kUserDraft);
                        test.Intent("[" + Entry("ObjectFiles/record.txt", "ObjectFiles/record.txt.tmp", "bought 3") +
                                    "," + Entry("Preferences/user.prefs", "Preferences/user.tmp", kUserDraft) + "]");
                    }},
           Leftover{"LinkInPreferencesLeadingOut",
                    [](const BatchLaunchTest& test) {
                        // The entry's path looks as if it stays in Preferences, but the link takes
                        // it to the outside folder, where a victim and its draft are waiting.
                        // Checking the text of the path is not enough.
                        fs::create_directory_symlink(test.Outside(), test.PreferencePath("away"));
                        Draft(test.PreferencePath("user.prefs"), kUserDraft);
                        test.Intent(
                            R"([{"file":"Preferences/away/victim.prefs","backup":"Preferences/away/victim.tmp"},)" +
                            kUser + "]");
                    }},
           Leftover{"DraftThatIsALinkLeadingOut",
                    [](const BatchLaunchTest& test) {
                        // Here the draft itself is the link. Moving or reading it would bring the
                        // outside file's content into the shop's archive.
                        fs::create_symlink(test.Outside() / "victim.prefs", test.PreferencePath("shop.prefs.joint"));
                        Draft(test.PreferencePath("user.prefs"), kUserDraft);
                        test.Intent("[" + kShop + "," + kUser + "]");
                    }},
           Leftover{"DraftThatIsAFolder",
                    [](const BatchLaunchTest& test) {
                        // The folder has something in it, so it can't be removed like a file or an
                        // empty folder and has to be set aside.
                        fs::create_directories(test.PreferencePath("shop.prefs.joint") / "inside");
                        Draft(test.PreferencePath("user.prefs"), kUserDraft);
                        test.Intent("[" + kShop + "," + kUser + "]");
                    }},
           Leftover{"FileThatIsAFolder",
                    [](const BatchLaunchTest& test) {
                        // The draft is sound, but its target is a folder that is not empty, and a
                        // file can't be renamed over that. This must be found before the user's
                        // draft moves, or the batch would be split.
                        fs::create_directories(test.PreferencePath("extra.prefs") / "inside");
                        Draft(test.PreferencePath("extra.prefs"), Prefs("level", 2));
                        Draft(test.PreferencePath("user.prefs"), kUserDraft);
                        test.Intent(R"([{"file":"Preferences/extra.prefs","backup":"Preferences/extra.tmp"},)" + kUser +
                                    "]");
                    }},
           Leftover{"EmptyFileName",
                    [](const BatchLaunchTest& test) {
                        // Lies exactly where an empty file name plus the draft's ending leads, so
                        // the entry does find a draft and must be refused for its name.
                        Files::WriteAtomically(test.DataFolder() / ".joint", "");
                        Draft(test.PreferencePath("user.prefs"), kUserDraft);
                        test.Intent(R"([{"file":"","backup":""},)" + kUser + "]");
                    }},
           Leftover{
               "IntentThatIsAFolder",
               [](const BatchLaunchTest& test) { fs::create_directories(test.PreferencePath("batch.intent") / "x"); }},
           Leftover{"HugeIntent",
                    [](const BatchLaunchTest& test) {
                        Draft(test.PreferencePath("user.prefs"), kUserDraft);
                        std::string intent = "[" + kUser;
                        // The same entry is repeated, so each one looks right by itself. Comparing
                        // every entry with every other would break the time limit of the test.
                        for (int entry = 1; entry < 100'000; ++entry) intent += "," + kUser;
                        test.Intent(intent + "]");
                    }}),
    [](const TestParamInfo<Leftover>& info) { return info.param.name; });

/// Leaves the intent of a batch on the disk, unknown to the game, by failing the folder's sync once it is renamed into
/// place; then the process ends in the middle of a later operation, a write cut half-way.
class SyncFailsThenCut final : public FileSystem {
public:
    // `cutAt` is the number of operations that still succeed after the failed sync. With 2, two go
    // through and the third is refused.
    explicit SyncFailsThenCut(int cutAt) : _remaining(cutAt) {}

    // The count falls below zero only when an operation has been refused, so this tells whether
    // the run reached its cutting point.
    bool Killed() const { return _remaining < 0; }

    void Rename(const Path& from, const Path& to) override {
        Step();
        FileSystem::Rename(from, to);
        // Set after the real rename, so the intent is in place when the next sync fails. The
        // second condition leaves out intents that are renamed later, when the batch is written
        // again.
        if (to.filename() == "batch.intent" && !_syncFailed) _intentRenamed = true;
    }
    void Sync(const Path& fileOrFolder) override {
        Step();
        if (_intentRenamed && !_syncFailed) {
            // The sync fails once. From here on Step counts, and the game goes on believing that
            // its intent never landed.
            _syncFailed = true;
            throw FileError("sync", fileOrFolder, std::make_error_code(std::errc::io_error));
        }
        FileSystem::Sync(fileOrFolder);
    }
    void Write(const Path& file, std::string_view bytes) override {
        // With nothing remaining, the Step below is about to throw. Writing half of the bytes
        // first leaves what a process that dies during a write would leave.
        if (_syncFailed && _remaining == 0) FileSystem::Write(file, bytes.substr(0, bytes.size() / 2));
        Step();
        FileSystem::Write(file, bytes);
    }
    void WriteAt(const Path& file, uint64_t offset, std::string_view bytes) override {
        Step(), FileSystem::WriteAt(file, offset, bytes);
    }
    void Remove(const Path& file) override { Step(), FileSystem::Remove(file); }

private:
    void Step() {
        // The order of the conditions matters: until the sync has failed, the count is not
        // touched. Once it is used up, every later operation throws as well, as nothing is written
        // after a process has ended.
        if (_syncFailed && _remaining-- <= 0) {
            throw FileError("use", "the disk", std::make_error_code(std::errc::io_error));
        }
    }

    int _remaining;
    bool _intentRenamed = false;
    bool _syncFailed = false;
};

TEST_F(BatchLaunchTest, AnIntentLeftBehindNeverMovesADraftThatALaterWriteCut) {
    Log::SetEnabled(false);
    int points = 0;
    std::vector<std::string> split;
    // Tries each cutting point in turn, from the first operation after the failed sync, until a
    // run ends without reaching its point.
    for (int cutAt = 0;; ++cutAt) {
        // Forgets both archives before their folder goes, so that no round starts with values or
        // unfinished writes of the one before.
        Archives::DeleteArchive<IPreferenceArchive>("shop");
        Archives::DeleteArchive<IPreferenceArchive>("user");
        fs::remove_all(DataFolder() / "Preferences");
        Archives::GetArchive<IPreferenceArchive>("shop")->SetInt("skin", kBefore.skin);
        Archives::GetArchive<IPreferenceArchive>("user")->SetInt("coins", kBefore.coins);
        // The old values must be on the disk before the failing one is put in place, or their own
        // writes would use up operations.
        Workers::WaitIdle();

        const auto disk = std::make_shared<SyncFailsThenCut>(cutAt);
        Files::Use(disk);
        {
            const ArchiveBatch purchase;
            Archives::GetArchive<IPreferenceArchive>("shop")->SetInt("skin", 3);
            Archives::GetArchive<IPreferenceArchive>("user")->SetInt("coins", 300);
        }
        Workers::WaitIdle();
        ArchiveIo::RetryOwed();  // Writes the batch again, until the process ends.
        Workers::WaitIdle();
        Files::Use(nullptr);
        if (!disk->Killed()) break;
        ++points;

        // The launch works on a copy, so the archives still open in this process can't interfere
        // with it.
        const Path launch = DataFolder().parent_path() / ("launch" + std::to_string(cutAt));
        fs::copy(DataFolder(), launch, fs::copy_options::recursive);
        ArchiveBatch::CompleteInterrupted(launch);
        const auto valueOf = [&](const std::string& name, const std::string& key) -> std::optional<int> {
            const Path file = launch / "Preferences" / (name + ".prefs");
            const Path backup = launch / "Preferences" / (name + ".tmp");
            // Where a backup exists it is read instead of the file, so a move that was cut between
            // the two still yields a value.
            const auto records = DataClient::Bytes2FileHandle(Files::Read(fs::exists(backup) ? backup : file));
            const auto found = records.dataFromFile.find(key);
            if (records.occurError || found == records.dataFromFile.end()) return std::nullopt;
            return std::get<int32_t>(found->second.data);
        };
        const std::pair stored{valueOf("shop", "skin"), valueOf("user", "coins")};
        // Only 1 with 500 or 3 with 300 is a whole purchase. A pair such as 3 with 500 would be a
        // skin that was never paid for, and an unreadable value shows up as -1.
        if (stored != std::pair{std::optional(1), std::optional(500)} &&
            stored != std::pair{std::optional(3), std::optional(300)}) {
            split.push_back(fmt::format("{}: {} {}", cutAt, stored.first.value_or(-1), stored.second.value_or(-1)));
        }
    }
    // Keeps the test from passing for nothing: had the sync never failed, no point would have been
    // tried.
    EXPECT_GT(points, 5);
    EXPECT_THAT(split, IsEmpty()) << "of " << points << " points at which the process ended";
    // What the dead disk still owes is no concern of a later test.
    Archives::DeleteArchive<IPreferenceArchive>("shop");
    Archives::DeleteArchive<IPreferenceArchive>("user");
}

/// Notes, in their order, the syncs of folders and the moves of drafts into place.
class NotesSyncsAndMoves final : public FileSystem {
public:
    void Rename(const Path& from, const Path& to) override {
        // Each call is noted after it has succeeded, so one that throws leaves no line.
        FileSystem::Rename(from, to);
        if (from.extension() == ".joint") Note("move " + to.filename().string());
    }
    void Sync(const Path& fileOrFolder) override {
        FileSystem::Sync(fileOrFolder);
        if (fs::is_directory(fileOrFolder)) Note("sync " + fileOrFolder.filename().string());
    }

    std::vector<std::string> Calls() const {
        const std::scoped_lock lock(_mutex);
        return _calls;
    }

private:
    void Note(std::string call) {
        const std::scoped_lock lock(_mutex);
        _calls.push_back(std::move(call));
    }

    mutable std::mutex _mutex;
    std::vector<std::string> _calls;
};

TEST_F(BatchLaunchTest, AnIntentLeftBehindLastsBeforeAnyOfItsDraftsMoves) {
    // A run killed between putting its intent in place and syncing the folder leaves a name that only the page cache
    // holds. Were the drafts moved before it lasted, a power loss could keep the record's move, in a folder of its
    // own, without the intent that moves the rest.
    const std::string record = "bought 3";
    LeaveCoinsAnd("record.txt", record);
    const auto disk = std::make_shared<NotesSyncsAndMoves>();
    Files::Use(disk);
    // The launch: the two files named by the intent change and the skin, which it doesn't name,
    // stays.
    EXPECT_EQ(Now(), (Held{kBefore.skin, 300, record}));
    Files::Use(nullptr);

    const std::vector<std::string> calls = disk->Calls();
    const auto firstMove =
        std::ranges::find_if(calls, [](const std::string& call) { return call.starts_with("move"); });
    // Without a move, the range below would be the whole list, and a sync anywhere in it would
    // pass.
    ASSERT_NE(firstMove, calls.end());
    EXPECT_THAT(std::vector(calls.begin(), firstMove), Contains("sync Preferences")) << PrintToString(calls);
}

/// A disk whose files all look a year old, as they do when the clock has been put forward.
class AgedDisk final : public FileSystem {
public:
    std::optional<FileEntry> Examine(const Path& path) override {
        auto entry = FileSystem::Examine(path);
        // Only the age changes. A path with nothing there still gives no entry.
        if (entry) entry->age = std::chrono::hours(24 * 365);
        return entry;
    }
};

TEST_F(BatchLaunchTest, TheFirstLaunchTidiesWhatCutWritesLeftAndKeepsDamagedCopiesWhateverTheClock) {
    Draft(PreferencePath("user.prefs"), kUserDraft);  // Named by no intent.
    // A folder can't be a cut write, so it is kept as shop.prefs.joint.damaged, while the draft
    // that no intent names and the files ending in .new are deleted.
    fs::create_directories(PreferencePath("shop.prefs.joint") / "inside");
    Files::WriteAtomically(PreferencePath("batch.intent.new"), "[");
    Files::WriteAtomically(PreferencePath("user.prefs.new"), "cut");
    Files::WriteAtomically(ObjectPath("record.txt.new"), "bought");
    Files::WriteAtomically(PreferencePath("user.prefs.damaged"), "recent");
    Files::WriteAtomically(PreferencePath("old.prefs.damaged"), "long ago");
    Files::WriteAtomically(ObjectPath("old.json.damaged"), "long ago");
    Files::Use(std::make_shared<AgedDisk>());

    // The draft of 300 coins is not applied: without an intent there is no proof that its batch
    // was complete.
    EXPECT_EQ(Now(), kBefore);
    const auto inFolder = [](const Path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    };
    // A damaged copy may be the only one of what could not be read.
    EXPECT_THAT(inFolder(DataFolder() / "Preferences"),
                UnorderedElementsAre("shop.prefs", "user.prefs", "user.prefs.damaged", "old.prefs.damaged",
                                     "shop.prefs.joint.damaged"));
    EXPECT_THAT(inFolder(DataFolder() / "ObjectFiles"), UnorderedElementsAre("record.txt", "old.json.damaged"));
    EXPECT_EQ(Files::Read(PreferencePath("user.prefs.damaged")), "recent");
}

// Builds intents and drafts at random and checks rules that hold for any mix: nothing outside
// changes, each file is wholly old or wholly new, and a batch is not split. A failure names its
// run, and the seed can be set from the environment to repeat or vary the sequence.
TEST_F(BatchLaunchTest, ARandomLeftoverMovesAllOfItsDraftsOrNoneAndOnlyWholeOnes) {
    Log::SetEnabled(false);
    const char* seed = std::getenv("VIALTO_SEED");
    std::mt19937 random(seed ? std::stoul(seed) : 29);
    const auto pick = [&](const auto& options) { return options[random() % std::size(options)]; };
    const std::string files[] = {"Preferences/shop.prefs", "Preferences/user.prefs", "ObjectFiles/record.txt"};
    // Names that no entry may use: among them an empty one, one that goes through a link or
    // through "..", an absolute path, a backup, a folder and the intent itself.
    const std::string strangers[] = {"",
                                     "Preferences/away/victim.prefs",
                                     "Preferences/../Preferences/shop.prefs",
                                     "/tmp/x",
                                     "Preferences/shop.tmp",
                                     "SQLite3/x.db",
                                     "Preferences",
                                     "Preferences/batch.intent"};
    EXPECT_EQ(Now(), kBefore);  // The app has these archives, whichever data folder it launches.
    enum class Draft { None, Whole, Cut, Garbled, Empty, Folder, Link };
    // Options that are listed more than once come up more often: a whole draft has three chances
    // in nine, so that complete batches occur too.
    const Draft drafts[] = {Draft::None,    Draft::Whole, Draft::Whole,  Draft::Whole, Draft::Cut,
                            Draft::Garbled, Draft::Empty, Draft::Folder, Draft::Link};
    const auto outside = Snapshot(Outside());

    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE(run);
        const Path data = DataFolder().parent_path() / ("run" + std::to_string(run));
        const std::map<std::string, std::string> before = {
            {files[0], Prefs("skin", 1)}, {files[1], Prefs("coins", 500)}, {files[2], "bought 1"}};
        const std::map<std::string, std::string> whole = {
            {files[0], Prefs("skin", 3) + Prefs("tube", 1)}, {files[1], Prefs("coins", 300)}, {files[2], "bought 3"}};
        for (const auto& [file, bytes] : before) Files::WriteAtomically(data / file, bytes);
        fs::create_directory_symlink(Outside(), data / "Preferences" / "away");

        std::set<std::string> earlierForm;
        Json intent = Json::array();
        std::set<std::string> named;
        // From none to four entries, drawn freely, so one file may be named twice and a draft may
        // be named by no entry.
        const int entries = static_cast<int>(random() % 5);
        for (int entry = 0; entry < entries; ++entry) {
            const bool stranger = random() % 6 == 0;
            const std::string file = stranger ? pick(strangers) : pick(files);
            const auto location = ArchiveLocation::OfFile(data, data / file);
            // Gives the backup that belongs to the file in seven cases out of eight and a
            // stranger's name in the rest. A file that has no archive location always gets a
            // stranger's.
            const std::string backup = location && random() % 8 != 0
                                           ? location->backup.lexically_relative(data).generic_string()
                                           : pick(strangers);
            Json move = {{"file", file}, {"backup", backup}};
            if (random() % 3 == 0) {
                earlierForm.insert(file);
            } else {  // This version's form, with the size and digest of what was meant.
                const std::string meant = whole.contains(file) ? whole.at(file) : "";
                // The comparison adds 1 in one case out of ten, so the promised size is a single
                // byte too large.
                move["size"] = meant.size() + (random() % 10 == 0);
                move["sha256"] = Sha256Hex(random() % 10 == 0 ? "other" : meant);
            }
            intent.push_back(move);
            named.insert(file);
        }
        std::map<std::string, Draft> laid;
        for (const std::string& file : files) {
            const Path draft = data / (file + ".joint");
            const std::string& bytes = whole.at(file);
            laid[file] = pick(drafts);
            // Without a digest, any bytes are a whole text.
            if (file == files[2] && earlierForm.contains(file) &&
                (laid[file] == Draft::Cut || laid[file] == Draft::Garbled)) {
                laid[file] = Draft::Whole;
            }
            switch (laid[file]) {
                case Draft::None:
                    break;
                case Draft::Whole:
                    Files::WriteAtomically(draft, bytes);
                    break;
                case Draft::Cut:
                    Files::WriteAtomically(draft, bytes.substr(0, bytes.size() - 3));
                    break;
                case Draft::Garbled:
                    Files::WriteAtomically(draft, "\x30\0\0\0\x02\x04\0\0\0"s + bytes);
                    break;
                case Draft::Empty:
                    Files::WriteAtomically(draft, "");
                    break;
                case Draft::Folder:
                    fs::create_directories(draft / "inside");
                    break;
                case Draft::Link:
                    fs::create_symlink(Outside() / "victim.prefs", draft);
                    break;
            }
        }
        // One intent in twenty is cut to nine characters. An empty list is shorter than that and
        // stays readable.
        Files::WriteAtomically(data / "Preferences" / "batch.intent",
                               random() % 20 == 0 ? intent.dump().substr(0, 9) : intent.dump());

        ArchiveBatch::CompleteInterrupted(data);
        // Whether it was completed or refused, the intent is gone afterwards. None may wait here,
        // because the app has all three archives open.
        EXPECT_FALSE(fs::exists(data / "Preferences" / "batch.intent"));
        EXPECT_EQ(Snapshot(Outside()), outside);
        std::set<std::string> moved;
        for (const std::string& file : files) {
            const std::string now = Files::ReadIfExists(data / file).value_or("");
            // Anything but the exact new text must be the exact old one, so a draft that was cut,
            // garbled or empty can't have landed, even in part.
            if (now == whole.at(file)) {
                moved.insert(file);
                EXPECT_TRUE(named.contains(file)) << file;
            } else {
                EXPECT_EQ(now, before.at(file)) << file << " after " << intent.dump();
            }
        }
        // A draft that was whole and named moved with all the others that were, or none did.
        if (!moved.empty()) {
            for (const std::string& file : files) {
                // Once one file has moved, each named file with a whole draft must have moved too.
                // Files with other drafts were already checked above to hold their old text.
                if (named.contains(file) && laid[file] == Draft::Whole) EXPECT_TRUE(moved.contains(file)) << file;
            }
        }
    }
}

TEST_F(BatchLaunchTest, ALaunchLeavesAnArchiveFolderThatIsALinkAsItIs) {
    // Whatever the link leads to, an intent there names files that are not the data folder's own.
    const Path elsewhere = Outside() / "Preferences";
    Files::WriteAtomically(elsewhere / "user.prefs", Prefs("coins", 500));
    Files::WriteAtomically(elsewhere / "user.prefs.joint", kUserDraft);
    Files::WriteAtomically(elsewhere / "user.prefs.new", "cut");
    Files::WriteAtomically(elsewhere / "batch.intent", "[" + kUser + "]");
    const Path data = DataFolder().parent_path() / "linked";
    fs::create_directories(data);
    fs::create_directory_symlink(elsewhere, data / "Preferences");
    // The outside folder now holds an intent, a draft and a cut write. All must survive, so the
    // launch may neither complete nor tidy anything through the link.
    const auto outside = Snapshot(Outside());

    ArchiveBatch::CompleteInterrupted(data);
    EXPECT_EQ(Snapshot(Outside()), outside);
    EXPECT_THAT(Errors(), Contains(HasSubstr("Preferences in the data folder is not a folder")));
}

TEST_F(BatchLaunchTest, AnIntentOfTheEarlierFormIsStillCompleted) {
    Draft(PreferencePath("shop.prefs"), kShopDraft);
    Draft(PreferencePath("user.prefs"), kUserDraft);
    Draft(ObjectPath("record.txt"), "bought 3");
    // Without size and digest the drafts are judged by their content. These are sound, so the
    // batch completes without an error, in contrast to the spoilt ones of the same form above.
    Intent("[" + kShop + "," + kUser + R"(,{"file":"ObjectFiles/record.txt","backup":"ObjectFiles/record.txt.tmp"}])");
    EXPECT_EQ(Now(), (Held{3, 300, "bought 3"}));
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_FALSE(fs::exists(PreferencePath("batch.intent")));
}

TEST_F(BatchLaunchTest, AFolderInPlaceOfAFileOrItsBackupIsSetAsideAndTheFileStaysSound) {
    fs::create_directories(PreferencePath("shop.tmp") / "inside");
    // Takes the first name under which the folder at user.prefs could be set aside, so another has
    // to be found.
    Files::WriteAtomically(PreferencePath("user.prefs.damaged"), "an older copy");
    fs::remove(PreferencePath("user.prefs"));
    fs::create_directories(PreferencePath("user.prefs") / "inside");
    // The folder took the place of the user's file, so nothing is stored there and the coins read
    // as 0. The skin still comes from its sound file, though a folder lay at its backup.
    EXPECT_EQ(Now(), (Held{kBefore.skin, 0, kBefore.record}));
    EXPECT_THAT(Errors(), Not(IsEmpty()));

    // Both archives must be writable again in the same run, which fails if either folder is still
    // in the way.
    Archives::GetArchive<IPreferenceArchive>("shop")->SetInt("skin", 2);
    Archives::GetArchive<IPreferenceArchive>("user")->SetInt("coins", 1);
    EXPECT_NO_THROW(Finish(Archives::GetArchive<IPreferenceArchive>("shop")->WaitForCompletion()));
    EXPECT_NO_THROW(Finish(Archives::GetArchive<IPreferenceArchive>("user")->WaitForCompletion()));
    EXPECT_EQ(Reopened(), (Held{2, 1, kBefore.record}));
}

TEST_F(BatchLaunchTest, AFolderAtADraftsNameGoesBesideOneSetAsideBeforeAndBatchesLand) {
    // As after two launches that each found a folder there: the first was set aside, and the second can't take its
    // name. Left in place, it would fail every batch that holds the archive, in every run.
    fs::create_directories(ObjectPath("record.txt.joint.damaged") / "first");
    fs::create_directories(ObjectPath("record.txt.joint") / "second");
    EXPECT_EQ(Now(), kBefore);

    const Held after{2, 400, "bought 2"};
    Buy(after);
    EXPECT_NO_THROW(Finish(Archives::GetArchive<IPreferenceArchive>("user")->WaitForCompletion()));
    Workers::WaitIdle();
    EXPECT_FALSE(ArchiveIo::HasOwed());
    EXPECT_EQ(Reopened(), after);
    // Neither folder is lost: what was in them is no archive's, and may be someone's.
    EXPECT_TRUE(fs::exists(ObjectPath("record.txt.joint.damaged") / "first"));
    // The second folder gets a number before the ending, as the plain name was already taken.
    EXPECT_TRUE(fs::exists(ObjectPath("record.txt.joint.1.damaged") / "second"));
}

/// The process ends as soon as the launch has set the first thing aside.
class EndsAfterTheFirstSetAside final : public FileSystem {
public:
    void Rename(const Path& from, const Path& to) override {
        // The check comes before the rename and the flag after it, so the first thing is really
        // set aside and whatever follows is refused.
        Step();
        FileSystem::Rename(from, to);
        if (to.extension() == ".damaged") _ended = true;
    }
    std::string Read(const Path& file) override { return Step(), FileSystem::Read(file); }
    void Write(const Path& file, std::string_view bytes) override { Step(), FileSystem::Write(file, bytes); }
    void Sync(const Path& fileOrFolder) override { Step(), FileSystem::Sync(fileOrFolder); }
    void Remove(const Path& file) override { Step(), FileSystem::Remove(file); }

private:
    void Step() const {
        if (_ended) throw FileError("use", "the disk", std::make_error_code(std::errc::io_error));
    }

    std::atomic<bool> _ended = false;
};

// A launch that refuses a batch may itself be cut short. An intent still there after the first
// set-aside would name user.prefs, whose draft is whole, and the next launch could move that one
// alone.
TEST_F(BatchLaunchTest, ARefusalCutShortLeavesNoIntentToMoveTheRest) {
    const std::pair<const char*, std::function<void(const Path&)>> spoilt[] = {
        {"a flipped byte in the first draft",
         [](const Path& data) {
             std::string draft = kShopDraft;
             // Flips one bit of the last byte. The length stays the same, so the size can't reveal
             // it and the digest has to.
             draft.back() ^= 1;
             Draft((data / "Preferences" / "shop.prefs").string(), draft);
         }},
        {"a folder at the first backup", [](const Path& data) {
             Draft((data / "Preferences" / "shop.prefs").string(), kShopDraft);
             fs::create_directories(data / "Preferences" / "shop.tmp" / "inside");
         }}};
    for (const auto& [name, spoil] : spoilt) {
        SCOPED_TRACE(name);
        const Path data = DataFolder().parent_path() / name;
        fs::copy(DataFolder(), data, fs::copy_options::recursive);
        spoil(data);
        Draft((data / "Preferences" / "user.prefs").string(), kUserDraft);
        Files::WriteAtomically(data / "Preferences" / "batch.intent",
                               "[" + Entry("Preferences/shop.prefs", "Preferences/shop.tmp", kShopDraft) + "," +
                                   Entry("Preferences/user.prefs", "Preferences/user.tmp", kUserDraft) + "]");
        Files::Use(std::make_shared<EndsAfterTheFirstSetAside>());
        ArchiveBatch::CompleteInterrupted(data);
        Files::Use(nullptr);

        // A second copy stands for the next launch, which finds just what the first one managed to
        // do before it ended.
        const Path next = data.string() + " again";
        fs::copy(data, next, fs::copy_options::recursive);
        ArchiveBatch::CompleteInterrupted(next);
        // The purchase was refused because of its first file, so the coins must still be 500,
        // however sound their own draft is.
        EXPECT_EQ(Files::Read(next / "Preferences" / "user.prefs"), Prefs("coins", kBefore.coins));
        EXPECT_FALSE(fs::exists(next / "Preferences" / "batch.intent"));
    }
}

TEST_F(BatchLaunchTest, AnIntentCompletesOnlyArchivesOfTheAppAndNoMoreBytesThanABatchHolds) {
    Log::SetEnabled(false);
    // Sparse drafts of nothing but zeros, each as large as an archive may be and described as it is.
    constexpr std::uintmax_t kDraftSize = 60 * 1024 * 1024;
    // The entries describe their drafts truthfully, so neither size nor digest can be the reason
    // for the refusal.
    const std::string digest = Sha256Hex(std::string(kDraftSize, '\0'));
    const auto sparse = [&](const Path& data, const std::string& name) {
        const Path draft = data / "ObjectFiles" / (name + ".joint");
        Files::WriteAtomically(draft, "");
        // Extends the empty file with zeros without writing them, which keeps 60 MiB drafts quick
        // to make and small on the disk.
        fs::resize_file(draft, kDraftSize);
        return Json({{"file", "ObjectFiles/" + name},
                     {"backup", "ObjectFiles/" + name + ".tmp"},
                     {"size", kDraftSize},
                     {"sha256", digest}});
    };
    // The first set has an ending that belongs to no kind of archive. The second has proper names,
    // but its three drafts come to 180 MiB together.
    const std::pair<const char*, std::vector<std::string>> crafted[] = {
        {"files of no archive's kind", {"a.zzz", "b.zzz"}},
        {"more than any batch holds", {"a.json", "b.json", "c.json"}}};
    for (const auto& [name, files] : crafted) {
        SCOPED_TRACE(name);
        const Path data = DataFolder().parent_path() / name;
        fs::copy(DataFolder(), data, fs::copy_options::recursive);
        Draft((data / "Preferences" / "user.prefs").string(), kUserDraft);
        Json intent = Json::array({Json::parse(Entry("Preferences/user.prefs", "Preferences/user.tmp", kUserDraft))});
        for (const std::string& file : files) intent.push_back(sparse(data, file));
        Files::WriteAtomically(data / "Preferences" / "batch.intent", intent.dump());
        ArchiveBatch::CompleteInterrupted(data);
        // The user's entry is sound and comes first, yet it must not land: the limits apply to the
        // intent as a whole, before anything moves.
        EXPECT_EQ(Files::Read(data / "Preferences" / "user.prefs"), Prefs("coins", kBefore.coins));
        for (const std::string& file : files) EXPECT_FALSE(fs::exists(data / "ObjectFiles" / file)) << file;
        EXPECT_TRUE(fs::exists(data / "Preferences" / "batch.intent.damaged"));
        fs::remove_all(data);
    }
}

TEST_F(BatchLaunchTest, AnIntentBringsNothingIntoPlaceUntilTheAppHasOpenedEveryArchiveItNames) {
    const std::string stranger = "7";
    // The entry and its draft are sound and the name is that of a JSON archive. The one thing
    // wanting is that the app has opened it.
    LeaveCoinsAnd("stranger.json", stranger);
    // Counts the errors that name the unopened archive, so the test can tell that the wait is
    // reported once and not on every attempt.
    const auto waiting = [](const std::vector<std::string>& errors) {
        return std::ranges::count_if(errors, [](const std::string& error) {
            return error.find("ObjectFiles/stranger.json") != std::string::npos;
        });
    };

    // The archive that the app has reads what the batch gave it, and is not written while its batch waits.
    EXPECT_EQ(Now(), (Held{kBefore.skin, 300, kBefore.record}));
    const auto user = Archives::GetArchive<IPreferenceArchive>("user");
    user->SetInt("gems", 1);
    // Writing now would put a file in place that the batch has still to replace, so the save is
    // refused and stays owed.
    EXPECT_THROW(Finish(user->WaitForCompletion()), ReportedError);
    EXPECT_FALSE(fs::exists(ObjectPath("stranger.json")));
    EXPECT_EQ(Files::Read(PreferencePath("user.prefs")), Prefs("coins", kBefore.coins));
    EXPECT_EQ(waiting(Errors()), 1);

    // A launch that never opens it leaves the batch as it is.
    const Path next = DataFolder().parent_path() / "next";
    fs::copy(DataFolder(), next, fs::copy_options::recursive);
    // In the copy nothing moves, and the intent stays so that a later launch can complete it.
    ArchiveBatch::CompleteInterrupted(next);
    EXPECT_FALSE(fs::exists(next / "ObjectFiles" / "stranger.json"));
    EXPECT_EQ(Files::Read(next / "Preferences" / "user.prefs"), Prefs("coins", kBefore.coins));
    EXPECT_TRUE(fs::exists(next / "Preferences" / "batch.intent"));

    // Once the app opens it, the batch lands whole, and what waited for it is written.
    EXPECT_EQ(Archives::GetJsonArchive<int>("stranger")->Value(), 7);
    ArchiveIo::RetryOwed();
    Workers::WaitIdle();
    EXPECT_FALSE(ArchiveIo::HasOwed());
    EXPECT_FALSE(fs::exists(PreferencePath("batch.intent")));
    EXPECT_EQ(Files::Read(ObjectPath("stranger.json")), stranger);
    // Both values must be there: the coins of the batch and the gems saved while it waited. Had
    // the owed write gone first, or without the batch's values, one would be lost.
    EXPECT_EQ(Reopen<IPreferenceArchive>("user")->GetInt("coins"), 300);
    EXPECT_EQ(Reopen<IPreferenceArchive>("user")->GetInt("gems"), 1);
    EXPECT_EQ(waiting(Errors()), 1);
}

/// A disk that can't read the intent for its next few reads.
class IntentUnreadable final : public FileSystem {
public:
    explicit IntentUnreadable(int failures) : failures(failures) {}

    std::string Read(const Path& file) override {
        // The name is tested first, so reads of other files don't use up failures.
        if (file.filename() == "batch.intent" && failures-- > 0) {
            throw FileError("read", file, std::make_error_code(std::errc::io_error));
        }
        return FileSystem::Read(file);
    }

    // Atomic and public because the test sets it to 0 to heal the disk, while reads may come from
    // background threads.
    std::atomic<int> failures;
};

TEST_F(BatchLaunchTest, AnIntentThatCanNotBeReadAtOnceIsNeverForgotten) {
    const Held purchase{3, 300, kBefore.record};
    const auto layPurchase = [&] {
        Draft(PreferencePath("shop.prefs"), kShopDraft);
        Draft(PreferencePath("user.prefs"), kUserDraft);
        Intent("[" + Entry("Preferences/shop.prefs", "Preferences/shop.tmp", kShopDraft) + "," +
               Entry("Preferences/user.prefs", "Preferences/user.tmp", kUserDraft) + "]");
    };
    {
        SCOPED_TRACE("an error that passes");
        layPurchase();
        // With a single failure the launch has to try the read again, and then completes the
        // purchase as usual.
        Files::Use(std::make_shared<IntentUnreadable>(1));
        EXPECT_EQ(Now(), purchase);
        EXPECT_FALSE(fs::exists(PreferencePath("batch.intent")));
    }
    // Forgets the archives and writes the old files anew, so the second part starts like a fresh
    // launch.
    Archives::DeleteArchive<IPreferenceArchive>("shop");
    Archives::DeleteArchive<IPreferenceArchive>("user");
    Archives::DeleteArchive<IFileArchive>("record");
    Files::WriteAtomically(PreferencePath("shop.prefs"), Prefs("skin", kBefore.skin));
    Files::WriteAtomically(PreferencePath("user.prefs"), Prefs("coins", kBefore.coins));
    Files::WriteAtomically(ObjectPath("record.txt"), kBefore.record);
    {
        SCOPED_TRACE("an error that stays while the archives are read");
        layPurchase();
        const auto disk = std::make_shared<IntentUnreadable>(1'000);
        Files::Use(disk);
        // The intent stays unreadable for as long as the archives are being opened, so they hold
        // the values from before the purchase.
        EXPECT_EQ(Now(), kBefore);
        // The disk works again from here, but the archives have already been read with old values.
        // Writing those would undo the purchase.
        disk->failures = 0;
        // Read without the intent, the archives that it names are not written over what it holds.
        const auto user = Archives::GetArchive<IPreferenceArchive>("user");
        user->SetInt("coins", 450);
        // Were the 450 coins written, a later completion would either overwrite them or leave a
        // skin with the wrong balance. The save is refused instead.
        EXPECT_THROW(Finish(user->WaitForCompletion()), ReportedError);
        {
            // Nor is another batch, whose intent would take its name.
            const ArchiveBatch other;
            Archives::GetArchive<IPreferenceArchive>("extra")->SetInt("level", 2);
            Archives::GetArchive<IFileArchive>("record")->SetValue("won");
            Archives::GetArchive<IFileArchive>("record")->Save();
        }
        Workers::WaitIdle();
        EXPECT_THAT(ArchiveIo::OwedFiles(), Contains(PreferencePath("user.prefs")));
        EXPECT_THAT(Errors(), Contains(HasSubstr("batch.intent can't be read")));
        EXPECT_THAT(Errors(), Contains(HasSubstr("none of them is written in this run")));
        // Has to come before the plain disk returns, or the owed writes could still land in the
        // folder that is about to be copied.
        ArchiveIo::ForgiveAll();
        Files::Use(nullptr);
        const Path next = DataFolder().parent_path() / "next";
        fs::copy(DataFolder(), next, fs::copy_options::recursive);
        // The next launch can read the intent and completes the purchase, as nothing wrote over
        // its drafts or its files.
        ArchiveBatch::CompleteInterrupted(next);
        const auto valueIn = [&](const std::string& file, const std::string& key) {
            return DataClient::Bytes2FileHandle(Files::Read(next / "Preferences" / file)).dataFromFile.at(key).data;
        };
        EXPECT_EQ(valueIn("shop.prefs", "skin"), PreferenceValue(purchase.skin));
        EXPECT_EQ(valueIn("user.prefs", "coins"), PreferenceValue(purchase.coins));
    }
}

TEST_F(BatchLaunchTest, AnArchiveDeletedWhileTheIntentCanNotBeReadIsNotBroughtBackByIt) {
    Draft(PreferencePath("shop.prefs"), kShopDraft);
    Draft(PreferencePath("user.prefs"), kUserDraft);
    Intent("[" + Entry("Preferences/shop.prefs", "Preferences/shop.tmp", kShopDraft) + "," +
           Entry("Preferences/user.prefs", "Preferences/user.tmp", kUserDraft) + "]");
    const auto disk = std::make_shared<IntentUnreadable>(1'000);
    Files::Use(disk);
    // The deletion happens while nobody can tell that the intent names this archive, so it has to
    // be remembered until the intent can be read.
    Archives::DeleteArchive<IPreferenceArchive>("shop");
    disk->failures = 0;
    // Read at last, the intent completes the rest of its batch, in this run or the next launch.
    Archives::GetArchive<IPreferenceArchive>("user")->SetInt("gems", 1);
    Workers::WaitIdle();
    Files::Use(nullptr);
    const Path next = DataFolder().parent_path() / "next";
    fs::copy(DataFolder(), next, fs::copy_options::recursive);
    ArchiveBatch::CompleteInterrupted(next);
    // Neither the file nor its backup may come back, since an archive could be read from either.
    EXPECT_FALSE(fs::exists(next / "Preferences" / "shop.prefs"));
    EXPECT_FALSE(fs::exists(next / "Preferences" / "shop.tmp"));
    // The user's half of the batch still arrives. This is the one case here where part of a batch
    // lands alone, because the other archive was deleted on purpose.
    EXPECT_EQ(
        DataClient::Bytes2FileHandle(Files::Read(next / "Preferences" / "user.prefs")).dataFromFile.at("coins").data,
        PreferenceValue(300));
}

}  // namespace
}  // namespace vialto::nimbra
