// What the game must live through. Each test has a short form; VIALTO_LONG=1 runs the long one.
// To spread that over N processes, give each VIALTO_LONG=N and a --gtest_random_seed of its own.

#include <gmock/gmock.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <set>
#include <thread>

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/enum_names.hpp"
#include "base/random.hpp"
#include "base/text.hpp"
#include "desktop/ad_plugin/sample_ads.hpp"
#include "framework/archive/data_client.hpp"
#include "support/level_test.hpp"
#include "support/report_reading.hpp"

namespace vialto::test {
namespace {

constexpr char kProfile[] = "Preferences/key_user_config.prefs";
constexpr char kShop[] = "Preferences/key_shop_config.prefs";

int Length(int shortForm, int longForm) {
    const char* shares = std::getenv("VIALTO_LONG");
    if (!shares) return shortForm;
    const int slices = std::max(1, ParseInt(shares).value_or(1));
    return (longForm + slices - 1) / slices;  // Rounded up, so that the slices together do no less than the whole.
}

class Survival : public LevelTest {
protected:
    Survival() { Random::Seed(1 + GTEST_FLAG_GET(random_seed)); }

    /// A player at level 4 with 200 coins and a skin that was paid for.
    void MakePlayer() {
        WriteProfile(3, 500);
        Launch();
        Tap("accept");
        Tap("shop");
        Tap("unlock_tube_3");
        Wait(1s);
        PlayUpToLevel(4);
    }

    using Records = std::map<std::string, nimbra::PreferenceValue>;

    static Records RecordsOf(const Path& file) {
        Records records;
        for (auto& [key, value] : nimbra::DataClient::Bytes2FileHandle(Files::Read(file)).dataFromFile)
            records.emplace(key, std::move(value.data));
        return records;
    }

    static void WriteRecords(const Path& file, const Records& records) {
        std::string image;
        for (const auto& [key, value] : records) image += nimbra::DataClient::ToBytes(key, value);
        Files::System().Write(file, image);
    }

    int StoredCoins() const {
        const auto profile = nimbra::DataClient::Bytes2FileHandle(Files::Read(DataFolder() / kProfile));
        return std::get<int32_t>(profile.dataFromFile.at("key_gold").data);
    }

    /// The skins owned and in use, as stored.
    std::map<std::string, nimbra::PreferenceValue> StoredSkins() const {
        std::map<std::string, nimbra::PreferenceValue> skins;
        const auto shop = nimbra::DataClient::Bytes2FileHandle(Files::ReadIfExists(DataFolder() / kShop).value_or(""));
        for (const auto& [key, value] : shop.dataFromFile) {
            if (key.starts_with("key_owned_") || key.starts_with("key_using_")) skins.emplace(key, value.data);
        }
        return skins;
    }

    /// From a launch to the board, by way of the shop.
    void ExpectPlayerKept(int level, int coins) {
        // After a kill during an ad the game may go straight to the board.
        WaitUntil("the home screen or a board", [this] { return HasButton("shop") || HasButton("restart"); });
        if (HasButton("shop")) {
            Tap("shop");
            WaitForButton("tube_1");
            Wait(1s);
            EXPECT_FALSE(HasButton("unlock_tube_3")) << "the skin is gone";
        }
        ReachBoard();
        EXPECT_GE(Seen()["level"], level);
        EXPECT_GE(StoredCoins(), coins);
    }

    // The monkey

    static std::string AnyPoint() { return fmt::format("{} {}", Random::Range(0, 540), Random::Range(0, 960)); }

    /// A button or a tube that is there, or else nothing in particular.
    Json AnyOf(const char* kind) const {
        const Json& things = Seen().at(kind);
        if (things.empty()) return {{"x", Random::Range(0, 540)}, {"y", Random::Range(0, 960)}};
        return things[Random::Range(0, static_cast<int>(things.size()))];
    }

    void DoAnything() {
        const int lot = Random::Range(0, 1000);
        if (lot < 700) {
            const Json thing = AnyOf(lot < 350 ? "buttons" : "tubes");
            TapAt(thing);
            if (lot % 4 == 0) TapAt(thing);
        } else if (lot < 760) {
            Send("tap " + AnyPoint());
        } else if (lot < 810) {
            Send(fmt::format("drag {} {}", AnyPoint(), AnyPoint()));
        } else if (lot < 840) {
            Send("pause");
            Wait(Seconds(Random::Range(0.0f, 2.0f)));
            Send("resume");
        } else if (lot < 997) {
            Wait(Seconds(Random::Range(0.0f, 1.5f)));
        } else {
            Relaunch();
        }
    }

    /// Wins the level, and leaves its victory to the monkey. An ad that the monkey asked for may still be on its way,
    /// slowed by its stand-in, and cover the board at any moment: it is let come, and closed, first. The tutorial has
    /// no restart.
    void ExpectWinnable() {
        constexpr Seconds kAdOnItsWay = 6s;
        ReachBoard();
        Wait(kAdOnItsWay);
        ReachBoard();
        if (HasButton("restart")) {
            Tap("restart");
            Wait(1s);
            ReachBoard();
        }
        WinLevel();
    }

    /// Plays until a kill that comes at a moment of its own. Gives the last level that the game showed.
    int PlayUntilKilled(int level) {
        const std::jthread killer([game = ProcessId(), delay = std::chrono::milliseconds(Random::Range(0, 2500))] {
            std::this_thread::sleep_for(delay);
            kill(game, SIGKILL);
        });
        try {
            for (;; WinLevel()) {
                ReachBoard();
                level = Seen()["level"];
            }
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::StartsWith("The game ended with status 137"));
        }
        return level;
    }
};

TEST_F(Survival, AMonkeyBreaksNothingAndTheLevelCanStillBeWon) {
    constexpr int kActionsARound = 150;
    const char* const conducts[] = {R"({"mode": "normal", "delay": 0})", R"({"mode": "normal", "delay": 2})",
                                    R"({"mode": "fail", "delay": 0.5})"};
    Launch();
    StuckWatch watch(desktop::SampleBanner::Words());
    const int rounds = (Length(900, 200'000) + kActionsARound - 1) / kActionsARound;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        ChangeDevice(fmt::format(R"({{"faults": {{"*": {}}}}})", conducts[round % std::size(conducts)]));
        for (int action = 0; action < kActionsARound; ++action) {
            DoAnything();
            watch.Look(Seen());
        }
        ExpectWinnable();
        ASSERT_EQ(Seen()["errors"], 0);
    }
}

TEST_F(Survival, AKillAtAnyMomentLosesNothingThatWasSaved) {
    MakePlayer();
    for (int round = 0; round < Length(5, 1000) && !HasFailure(); ++round) {
        const int coins = StoredCoins();
        const int level = PlayUntilKilled(Seen()["level"]);
        Relaunch();
        ExpectPlayerKept(level, coins);
    }
}

TEST_F(Survival, AKillDuringAPurchaseLeavesTheSkinPaidForOrNotBought) {
    constexpr int kCoins = 1000;
    constexpr int kPrice = 800;  // Tube 7.
    const char* const kOwned = "key_owned_bottle_7";
    std::map<std::string, int> outcomes;
    for (int round = 0; round < Length(4, 60) && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove_all(DataFolder());
        WriteProfile(3, kCoins);
        Launch();
        Tap("accept");
        Tap("shop");
        WaitForButton("unlock_tube_7");
        Wait(1s);
        const Json price = FindButton("unlock_tube_7");
        bool died = false;
        {
            // From the tap to well after both files would have been written one by one.
            const std::jthread killer(
                [game = ProcessId(), delay = std::chrono::microseconds(Random::Range(0, 60'000))] {
                    std::this_thread::sleep_for(delay);
                    kill(game, SIGKILL);
                });
            try {
                TapAt(price);
                Wait(1s);
            } catch (const std::runtime_error& error) {
                EXPECT_THAT(error.what(), testing::StartsWith("The game ended with status 137"));
                died = true;
            }
        }
        // The kill may come after the game has answered, while it waits for the next command.
        if (!died) EXPECT_EQ(Kill(), 128 + SIGKILL);
        Relaunch();
        ReachBoard();
        Quit();
        const auto skins = StoredSkins();
        const bool owned = skins.contains(kOwned) && skins.at(kOwned) == nimbra::PreferenceValue(int32_t{1});
        const int coins = StoredCoins();
        outcomes[owned ? (coins == kCoins - kPrice ? "bought" : "owned but unpaid")
                       : (coins == kCoins ? "not bought" : "paid but not owned")]++;
        EXPECT_EQ(coins, owned ? kCoins - kPrice : kCoins) << (owned ? "the skin is owned" : "the skin is not owned");
    }
    for (const auto& [outcome, count] : outcomes) std::cout << outcome << ": " << count << "\n";
}

/// Kills the game a moment after its journal first names an event, as the journal is written.
class KillOnEvent {
public:
    KillOnEvent(pid_t game, Path journal, std::string event, std::chrono::microseconds delay)
        : _killer([=, this](const std::stop_token& stop) { Watch(stop, game, journal, event, delay); }) {}

    /// Once the test has stopped it, whether it found the event and killed.
    bool Struck() {
        _killer.request_stop();
        _killer.join();
        return _struck;
    }

private:
    void Watch(const std::stop_token& stop, pid_t game, const Path& journal, const std::string& event,
               std::chrono::microseconds delay) {
        constexpr int kGlanceMs = 100;
        const int changes = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(changes, journal.parent_path().c_str(), IN_MODIFY | IN_CREATE);
        const std::string name = fmt::format("\"{}\"", event);
        // Read once more after the stop, for the event may have come just before it.
        for (bool last = false; !last;) {
            last = stop.stop_requested();
            if (Files::ReadIfExists(journal).value_or("").find(name) != std::string::npos) {
                std::this_thread::sleep_for(delay);
                kill(game, SIGKILL);
                _struck = true;
                break;
            }
            pollfd ready{changes, POLLIN, 0};
            if (poll(&ready, 1, kGlanceMs) > 0) {
                char drained[4096];
                while (read(changes, drained, sizeof drained) > 0) {
                }
            }
        }
        close(changes);
    }

    bool _struck = false;
    std::jthread _killer;
};

TEST_F(Survival, AKillAroundAWinLeavesTheLevelPassedWithItsChestCountOrNotAtAll) {
    // As the next launch finds them: the level reached, the one last passed, the chest's count and the platform's copy
    // of the level.
    using Win = std::array<int, 4>;
    const Win before{2, 2, 0, 2};
    const Win after{3, 3, 1, 3};
    const auto stored = [this] {
        const Records profile = RecordsOf(DataFolder() / kProfile);
        const auto number = [&](const char* key) {
            const auto found = profile.find(key);
            return found == profile.end() ? 0 : std::get<int32_t>(found->second);
        };
        const Json platform = ParseJson(Files::ReadIfExists(DataFolder() / "device/preferences.json").value_or("{}"));
        return Win{number("key_max_level"), number("key_passed_normal_level"), number("key_chest_level_count"),
                   platform.value("key_user_level", 0)};
    };
    std::map<std::string, int> outcomes;
    for (int round = 0; round < Length(4, 140) && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove_all(DataFolder());
        WriteProfile(3);
        Launch();
        ReachBoard();
        ASSERT_EQ(Seen()["level"], 3);
        WinLevel();
        // From the opening of the victory dialog, which stores the win, to well after its files would have been
        // written one by one; every other round within the first milliseconds, when they are written.
        const int window = round % 2 == 0 ? 60'000 : 5'000;
        KillOnEvent killer(ProcessId(), Scratch("journal.jsonl"), "game_win",
                           std::chrono::microseconds(Random::Range(0, window)));
        bool died = false;
        try {
            Wait(3s);
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::StartsWith("The game ended with status 137"));
            died = true;
        }
        ASSERT_TRUE(killer.Struck()) << "no game_win in the journal";
        if (!died) EXPECT_EQ(Kill(), 128 + SIGKILL);
        Relaunch();
        ReachBoard();
        Quit();
        const Win found = stored();
        outcomes[found == after ? "won" : found == before ? "not won" : "half"]++;
        EXPECT_THAT(found, testing::AnyOf(before, after)) << "the level, the last passed, the chest's count, the copy";
    }
    for (const auto& [outcome, count] : outcomes) std::cout << outcome << ": " << count << "\n";
}

TEST_F(Survival, AChestThatAKillClosedIsOfferedAgainAndPaidOnce) {
    // Killed while the chest waits for a claim, while the video that doubles it plays, and then at random moments from
    // a plain claim on, as its coins and the chest that they pay are stored.
    enum class Moment { kAtTheChest, kDuringTheVideo, kAroundTheClaim };
    std::map<std::string, int> outcomes;
    for (int round = 0; round < Length(5, 60) && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        const Moment moment = round < 2 ? static_cast<Moment>(round) : Moment::kAroundTheClaim;
        std::filesystem::remove_all(DataFolder());
        WriteProfile(3);
        std::ofstream(DataFolder() / kProfile, std::ios::app | std::ios::binary)
            << nimbra::DataClient::ToBytes("key_chest_level_count", 7);
        Launch();
        ReachBoard();
        WinLevel();
        WaitForButton("claim");
        if (moment == Moment::kAtTheChest) {
            EXPECT_EQ(Kill(), 128 + SIGKILL);
        } else if (moment == Moment::kDuringTheVideo) {
            Tap("claim_ad");
            WaitForButton("ad_click");
            EXPECT_EQ(Kill(), 128 + SIGKILL);
        } else {
            // Every other round within the first milliseconds, when the claim is written.
            const int window = round % 2 == 0 ? 60'000 : 3'000;
            KillOnEvent killer(ProcessId(), Scratch("journal.jsonl"), "level_chest_claim",
                               std::chrono::microseconds(Random::Range(0, window)));
            bool died = false;
            try {
                Tap("claim");
                Wait(3s);
            } catch (const std::runtime_error& error) {
                EXPECT_THAT(error.what(), testing::StartsWith("The game ended with status 137"));
                died = true;
            }
            ASSERT_TRUE(killer.Struck()) << "no level_chest_claim in the journal";
            if (!died) EXPECT_EQ(Kill(), 128 + SIGKILL);
        }
        Relaunch();
        ReachBoard();
        Quit();
        const bool offeredAgain = !Events("level_chest_show").empty();
        outcomes[offeredAgain ? "offered again" : "paid before the kill"]++;
        if (moment != Moment::kAroundTheClaim) EXPECT_TRUE(offeredAgain);
        EXPECT_THAT(Events("level_chest_reward_get"), testing::SizeIs(offeredAgain ? 1 : 0));
        const Records profile = RecordsOf(DataFolder() / kProfile);
        EXPECT_EQ(StoredCoins(), 100) << "the chest's coins, once";
        EXPECT_EQ(profile.contains("key_chest_unclaimed") ? std::get<int32_t>(profile.at("key_chest_unclaimed")) : 0,
                  0);
        EXPECT_EQ(std::get<int32_t>(profile.at("key_chest_level_count")), 0);
    }
    for (const auto& [outcome, count] : outcomes) std::cout << outcome << ": " << count << "\n";
}

/// What a launch writes to standard error, heard through a pipe in place of its log file, which the limit on file sizes
/// that stands for a full disk would silence.
class Earshot {
public:
    explicit Earshot(Path log) : _log(std::move(log)) {
        std::filesystem::remove(_log);
        if (mkfifo(_log.c_str(), 0600) != 0) throw std::system_error(errno, std::generic_category(), "mkfifo");
        _listener = std::jthread([this](const std::stop_token& stop) { Listen(stop); });
    }
    ~Earshot() {
        _listener = {};
        if (std::filesystem::is_fifo(_log)) std::filesystem::remove(_log);
    }

    /// Once the game has ended. The log becomes a file again, holding what was heard, for the next launch to replace.
    const std::string& Heard() {
        if (_listener.joinable()) _listener.join();
        std::filesystem::remove(_log);
        Files::System().Write(_log, _heard);
        return _heard;
    }

private:
    void Listen(const std::stop_token& stop) {
        constexpr int kGlanceMs = 100;
        const int pipe = open(_log.c_str(), O_RDONLY | O_NONBLOCK);  // Waits for no writer.
        char buffer[4096];
        while (!stop.stop_requested()) {
            pollfd ready{pipe, POLLIN, 0};
            if (poll(&ready, 1, kGlanceMs) <= 0) continue;
            const ssize_t size = read(pipe, buffer, sizeof buffer);
            if (size > 0) _heard.append(buffer, size);
            if (size == 0 && !_heard.empty()) break;  // The game has gone.
        }
        close(pipe);
    }

    Path _log;
    std::string _heard;
    std::jthread _listener;
};

TEST_F(Survival, AFullDiskLosesOnlyWhatCouldNotBeWritten) {
    std::signal(SIGXFSZ, SIG_IGN);  // The game inherits this, so that its writes fail instead of ending it.
    MakePlayer();
    Earshot earshot(Scratch("log.txt"));
    Relaunch();
    const rlimit noRoom{0, 0};
    ASSERT_EQ(prlimit(ProcessId(), RLIMIT_FSIZE, &noRoom, nullptr), 0);
    PlayUpToLevel(6);
    EXPECT_EQ(Seen()["errors"], 0);
    Kill();
    EXPECT_THAT(earshot.Heard(), testing::ContainsRegex("error: [^\n]*(not written|Cannot)"));

    Relaunch();
    ExpectPlayerKept(4, 200);
}

TEST_F(Survival, WhatChangesWhileTheDiskTakesNoWritesIsStoredOnceItTakesThemAgain) {
    std::signal(SIGXFSZ, SIG_IGN);  // As above: a write fails, as on a full disk, and the game lives on.
    const auto setRoom = [this](rlim_t bytes) {
        // Only the soft limit, which the test may raise again.
        const rlimit room{bytes, RLIM_INFINITY};
        ASSERT_EQ(prlimit(ProcessId(), RLIMIT_FSIZE, &room, nullptr), 0);
    };
    // The spell ends with a win, whose writes come after those still owed, or with a quit alone.
    for (const bool winsAfter : {true, false}) {
        SCOPED_TRACE(winsAfter ? "a win after the spell" : "a quit after the spell");
        std::filesystem::remove_all(DataFolder());
        WriteProfile(3, 500);
        Earshot earshot(Scratch("log.txt"));
        Launch();
        Tap("accept");
        WaitForButton("shop");

        setRoom(0);
        Tap("shop");
        Tap("unlock_tube_3");
        Wait(1s);
        PlayUpToLevel(4);
        Tap("settings");
        Tap("sound");
        Tap("close");
        EXPECT_EQ(Seen()["errors"], 0);
        setRoom(RLIM_INFINITY);
        if (winsAfter) PlayUpToLevel(5);
        Quit();

        // Each file that the spell left owed is said to be so once, and to have landed once, where errors are seen.
        std::map<std::string, std::pair<int, int>> owedAndLanded;
        constexpr std::string_view kArchive = "error: Archive ";
        for (const std::string& line : Split(earshot.Heard(), '\n')) {
            if (!line.starts_with(kArchive)) continue;
            const std::string_view said = std::string_view(line).substr(kArchive.size());
            const std::string file(said.substr(0, said.find(' ')));
            auto& [owed, landed] = owedAndLanded[file];
            if (said.substr(file.size()).starts_with(" was not written")) ++owed;
            if (said.substr(file.size()).starts_with(" has been written, as it was owed")) ++landed;
        }
        for (const char* file : {"key_shop_config.prefs", "key_game_setting.prefs"})
            EXPECT_TRUE(owedAndLanded.contains(file)) << file << " was written during the spell";
        for (const auto& [file, counts] : owedAndLanded) EXPECT_EQ(counts, std::pair(1, 1)) << file;

        Relaunch();
        ReachBoard();
        EXPECT_EQ(Seen()["level"], winsAfter ? 5 : 4);
        Quit();
        const auto stored = [this](const char* archive, const std::string& key) {
            const Path file = DataFolder() / "Preferences" / fmt::format("{}.prefs", archive);
            const Records records = Files::Exists(file) ? RecordsOf(file) : Records();
            const auto found = records.find(key);
            return found == records.end() ? std::nullopt : std::optional(found->second);
        };
        using nimbra::PreferenceValue;
        EXPECT_EQ(stored("key_user_config", "key_gold"), PreferenceValue(int32_t{200})) << "tube 3 paid exactly";
        EXPECT_EQ(stored("key_user_config", "key_max_level"), PreferenceValue(int32_t{winsAfter ? 4 : 3}))
            << "the levels passed";
        EXPECT_EQ(stored("key_shop_config", "key_owned_bottle_3"), PreferenceValue(int32_t{1})) << "tube 3 owned";
        EXPECT_EQ(stored("key_game_setting", "key_sound_enable"), PreferenceValue(false)) << "the sound off";
    }
}

/// The files under `folder`, by their paths in it.
std::set<Path> FilesIn(const Path& folder) {
    std::set<Path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(folder));
    }
    return files;
}

TEST_F(Survival, AFirstLaunchOnADiskThatTakesNoWritesYetStoresEveryFileOnceItDoes) {
    namespace fs = std::filesystem;
    const auto firstLaunch = [this] {
        Launch();
        Tap("accept");
        ReachBoard();
        Wait(10s);
    };
    firstLaunch();
    Quit();
    const std::set<Path> stored = FilesIn(DataFolder());

    fs::remove_all(DataFolder());
    Earshot earshot(Scratch("log.txt"));
    StartWithRoom(0);
    firstLaunch();
    StartWithRoom(std::nullopt);
    ASSERT_NE(FilesIn(DataFolder()), stored) << "the disk took the writes";
    const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    ASSERT_EQ(prlimit(ProcessId(), RLIMIT_FSIZE, &room, nullptr), 0);
    Wait(12s);  // Owed files are tried every few seconds.
    Quit();
    EXPECT_THAT(earshot.Heard(), testing::Not(testing::HasSubstr("are lost")));
    EXPECT_EQ(FilesIn(DataFolder()), stored);

    // The next launch finds the experiments' groups, and draws none again.
    const auto experiments = [this] {
        std::map<Path, std::string> records;
        for (const auto& entry : fs::directory_iterator(DataFolder() / "ObjectFiles")) {
            if (entry.path().filename().string().starts_with("pkg_exp_"))
                records.emplace(entry.path().filename(), Files::Read(entry.path()));
        }
        return records;
    };
    const auto drawn = experiments();
    EXPECT_FALSE(drawn.empty());
    Relaunch();
    ReachBoard();
    Quit();
    EXPECT_EQ(experiments(), drawn);
}

TEST_F(Survival, AQuitWhileTheDiskStillTakesNoWritesEndsWithAStatusAndNamesWhatIsLost) {
    WriteProfile(3);
    Launch();
    Tap("accept");
    WaitForButton("shop");
    Quit();  // With status 0, as every quit that leaves nothing unstored.

    Earshot earshot(Scratch("log.txt"));
    StartWithRoom(0);
    Relaunch();
    Tap("settings");
    Tap("sound");
    Tap("close");
    EXPECT_EQ(QuitWithStatus(), 3);
    EXPECT_THAT(earshot.Heard(), testing::ContainsRegex("(^|\n)vialto-drive: the latest changes of [0-9]+ files? could "
                                                        "not be stored, and are lost: [^\n]*"
                                                        "Preferences/key_game_setting.prefs"));

    StartWithRoom(std::nullopt);
    Relaunch();
    ReachBoard();
}

enum class Damage { Cut, Garbled, Emptied, Unwritable };
BOOST_DESCRIBE_ENUM(Damage, Cut, Garbled, Emptied, Unwritable)

class SurvivalOfDamage : public Survival, public testing::WithParamInterface<Damage> {
protected:
    static void Harm(const Path& file) {
        std::string bytes = Files::Read(file);
        switch (GetParam()) {
            case Damage::Cut:
                return Files::System().Write(file, bytes.substr(0, bytes.size() / 2));
            case Damage::Garbled:
                for (char& byte : bytes) byte = static_cast<char>(Random::Range(0, 256));
                return Files::System().Write(file, bytes);
            case Damage::Emptied:
                return Files::System().Write(file, "");
            case Damage::Unwritable:
                // Permissions would not stop root.
                Files::System().Remove(file);
                return Files::System().CreateFolders(file / "obstacle");
        }
    }

    /// Whether the harm left a sound stored form, which the game cannot tell from what it wrote: an empty archive or
    /// database, or a preference file cut between two records.
    bool LooksSound(const Path& file) const {
        const Path kind = file.extension();
        const std::string bytes = Files::Read(DataFolder() / file);
        if (bytes.empty())
            return kind == ".prefs" || kind == ".db" || (file.parent_path() == "ObjectFiles" && kind == ".json");
        if (kind != ".prefs" || GetParam() != Damage::Cut) return false;
        const auto scan = nimbra::DataClient::Bytes2FileHandle(bytes);
        return !scan.occurError && scan.fileLength == bytes.size();
    }

    /// The launch logged a warning or an error that names the file or its archive, and for damage, what became of it.
    void ExpectReportOn(const Path& file) const {
        using testing::ContainsRegex;
        const char* deed = GetParam() == Damage::Unwritable
                               ? "."
                               : "set aside|starts (empty|anew)|keeps what|Ignoring|not used|holds no";
        EXPECT_THAT(Split(GameLog(), '\n'),
                    testing::Contains(testing::AllOf(ContainsRegex("^(warning|error): "),
                                                     testing::HasSubstr(file.stem().string()), ContainsRegex(deed))));
    }
};

TEST_P(SurvivalOfDamage, ToOneFileLeavesAllTheRest) {
    namespace fs = std::filesystem;
    MakePlayer();
    Quit();
    const auto skins = StoredSkins();
    ASSERT_FALSE(skins.empty()) << "the skin that was paid for is not stored in " << kShop;
    const Path intact = Scratch("intact");
    fs::copy(DataFolder(), intact, fs::copy_options::recursive);
    std::set<Path> files;
    for (const auto& entry : fs::recursive_directory_iterator(intact)) {
        if (entry.is_regular_file() && entry.file_size() > 0) files.insert(entry.path().lexically_relative(intact));
    }

    // The short form shares the files out among the kinds of damage.
    int turn = static_cast<int>(GetParam());
    for (const Path& file : files) {
        if (turn++ % Length(4, 1) != 0) continue;
        SCOPED_TRACE(file);
        fs::remove_all(DataFolder());
        fs::copy(intact, DataFolder(), fs::copy_options::recursive);
        Harm(DataFolder() / file);
        const bool sound = GetParam() != Damage::Unwritable && LooksSound(file);

        Relaunch();
        ReachBoard();
        if (!sound) ExpectReportOn(file);
        if (file != kProfile) {
            EXPECT_EQ(Seen()["level"], 4);
            EXPECT_EQ(StoredCoins(), 200);
        }
        if (GetParam() == Damage::Unwritable) {
            // The disk refuses the file, which stays owed: the quit says that its changes are lost, if it had any.
            if (const int status = QuitWithStatus(); status != 0) {
                EXPECT_EQ(status, 3);
                EXPECT_THAT(GameLog(), testing::ContainsRegex("are lost: [^\n]*" + file.generic_string()));
            }
        } else {
            Quit();
        }
        if (file != kShop) EXPECT_EQ(StoredSkins(), skins) << "the skins are not all kept";
        for (const Path& other : files) {
            if (other != file) EXPECT_GT(Files::System().Size(DataFolder() / other).value_or(0), 0u) << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, SurvivalOfDamage, testing::ValuesIn(EnumValues<Damage>()),
                         [](const auto& test) { return EnumName(test.param); });

/// Records that are well formed but hold the wrong thing.
enum class WrongValue { OtherType, Largest, Smallest, MinusOne };
BOOST_DESCRIBE_ENUM(WrongValue, OtherType, Largest, Smallest, MinusOne)

class SurvivalOfWrongValues : public Survival, public testing::WithParamInterface<WrongValue> {
protected:
    /// Unix seconds, well after the player was made. Every launch of the test starts then, so that they differ only in
    /// the harm, and the cooldown of free coins that the profile holds is always under way.
    static constexpr int64_t kLaunchTime = 1'767'700'000;

    void LaunchAtTheSameTime() { Launch(fmt::format(R"({{"start_time": {}}})", kLaunchTime)); }

    /// Every stored preference file, with its records.
    std::map<Path, Records> StoredPreferences() const {
        std::map<Path, Records> files;
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder() / "Preferences")) {
            if (entry.path().extension() == ".prefs") files.emplace(entry.path().filename(), RecordsOf(entry.path()));
        }
        return files;
    }

    template <class T>
    static T Limit() {
        switch (GetParam()) {
            case WrongValue::Largest:
                return std::numeric_limits<T>::max();
            case WrongValue::Smallest:
                return std::numeric_limits<T>::lowest();
            default:
                return T(-1);
        }
    }

    /// What the kind of harm makes of a value, or nothing if it leaves such a value alone. A text that holds a whole
    /// number counts as a number.
    static std::optional<nimbra::PreferenceValue> Harmed(const nimbra::PreferenceValue& value) {
        if (GetParam() == WrongValue::OtherType) {
            if (std::holds_alternative<std::string>(value)) return int32_t{1};
            return std::string("1");
        }
        return std::visit(
            [](const auto& stored) -> std::optional<nimbra::PreferenceValue> {
                using T = std::decay_t<decltype(stored)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    if (!ParseInt64(stored)) return std::nullopt;
                    return std::to_string(Limit<int64_t>());
                } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
                    return Limit<T>();
                }
                return std::nullopt;
            },
            value);
    }

    /// What a longer-played profile holds beyond the first levels, so that every key that the game stores has its turn.
    void AddSeasonedRecords() const {
        using Value = nimbra::PreferenceValue;
        const std::map<std::string, Records> more = {
            {"key_user_config",
             {{"key_revoke_prop", 3},
              {"key_revoke_prop_from_ad", 1},
              {"key_bottle_prop", 1},
              {"key_bottle_prop_from_ad", 1},
              {"key_locale_language", Value(std::string("English"))},
              {"key_score_guide", true},
              {"key_arrived_special_level", 1},
              {"key_passed_special_level", 0}}},
            {"key_game_setting", {{"key_sound_enable", false}, {"key_vibrate_enable", false}}},
            {"key_time_config", {{"key_gold_timer_start", Value(std::to_string((kLaunchTime - 100) * 1000))}}},
            {"key_version_config", {{"key_version_from_103", false}}},
            {"key_analysis_prefs_level", {{"key_cumulate_special", 1}}},
            {"key_dynamic_level_config",
             {{"key_c_group_target_value", 5},
              {"key_level_20_start_ticks", int64_t{1'767'614'300}},
              {"key_kill_ad_group_user_value", 0}}},
        };
        for (const auto& [name, records] : more) {
            const Path file = DataFolder() / "Preferences" / (name + ".prefs");
            Records all = Files::Exists(file) ? RecordsOf(file) : Records();
            all.insert(records.begin(), records.end());
            WriteRecords(file, all);
        }
    }

    /// Each kind of skin has one in use, and it is one that the player owns, or it would be drawn with no art.
    testing::AssertionResult WearsOnlyOwnedSkins() const {
        const Records shop = RecordsOf(DataFolder() / kShop);
        for (const char* kind : {"bottle", "ball", "back"}) {
            const auto worn = shop.find(fmt::format("key_using_{}", kind));
            const int32_t* index = worn == shop.end() ? nullptr : std::get_if<int32_t>(&worn->second);
            const auto owned = index ? shop.find(fmt::format("key_owned_{}_{}", kind, *index)) : shop.end();
            if (owned == shop.end() || owned->second != nimbra::PreferenceValue(int32_t{1}))
                return testing::AssertionFailure() << "the " << kind << " in use is not owned";
        }
        return testing::AssertionSuccess();
    }
};

TEST_P(SurvivalOfWrongValues, InOneRecordLeavesAllTheRest) {
    namespace fs = std::filesystem;
    MakePlayer();
    Quit();
    AddSeasonedRecords();
    const Path intact = Scratch("intact");
    fs::copy(DataFolder(), intact, fs::copy_options::recursive);
    const auto restore = [&] {
        fs::remove_all(DataFolder());
        fs::copy(intact, DataFolder(), fs::copy_options::recursive);
    };
    const auto stored = StoredPreferences();
    // What an unharmed launch keeps, and so must a harmed one.
    LaunchAtTheSameTime();
    ReachBoard();
    Quit();
    const auto kept = StoredPreferences();

    // The short form shares the keys out: another type for every fourth key, and each limit for every third key that
    // holds a number. Shared by file, a kind of limit could be given only files that hold no number.
    const bool typed = GetParam() == WrongValue::OtherType;
    const int kinds = typed ? 4 : 3;
    int turn = typed ? 0 : static_cast<int>(GetParam());
    for (const auto& [file, records] : stored) {
        for (const auto& [key, value] : records) {
            const auto harmed = Harmed(value);
            if (!harmed || turn++ % Length(kinds, 1) != 0) continue;
            SCOPED_TRACE(fmt::format("{} holds {} as a {}", file.string(), key, harmed->index() + 1));
            restore();
            Records changed = records;
            changed[key] = *harmed;
            WriteRecords(DataFolder() / "Preferences" / file, changed);

            try {
                LaunchAtTheSameTime();
                WaitUntil("the home screen or a board", [this] { return HasButton("shop") || HasButton("restart"); });
                ReachBoard();
                EXPECT_GE(Seen()["level"], 1);
                Send("pause");
                Wait(1s);
                Send("resume");
                ReachBoard();
                // The victory dialog stores the counters of the level in a record, and sums the records.
                WinLevel();
                WaitUntil("the victory", [this] { return HasPanel("Victory") || HasPanel("VictoryBanner"); });
                Quit();
            } catch (const std::runtime_error& error) {
                ADD_FAILURE() << error.what();
                continue;
            }
            EXPECT_TRUE(WearsOnlyOwnedSkins());
            for (const auto& [keptFile, keys] : kept) {
                const Records after = RecordsOf(DataFolder() / "Preferences" / keptFile);
                for (const auto& [keptKey, keptValue] : keys) {
                    if (keptFile == file && keptKey == key) continue;
                    const auto found = after.find(keptKey);
                    EXPECT_TRUE(found != after.end() && found->second.index() == keptValue.index())
                        << keptFile << " has lost " << keptKey;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, SurvivalOfWrongValues, testing::ValuesIn(EnumValues<WrongValue>()),
                         [](const auto& test) { return EnumName(test.param); });

}  // namespace
}  // namespace vialto::test
