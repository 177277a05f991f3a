/*
 * Runs the launch bookkeeping on a simulated phone and checks what it reports, remembers and
 * writes to disk. One half concerns versions: the install version is fixed at the first launch,
 * and the current one follows updates. The other feeds in reports of ads during which the app was
 * killed, and checks which of them set a kill scene. Count and level of such kills persist between
 * calls, so the order of the reports matters.
 */
#include "game/shell/loading/launch_record.hpp"

#include <gmock/gmock.h>

#include <limits>

#include "base/workers.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/data_client.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/prefs_manager.hpp"
#include "support/faulty_disk.hpp"
#include "support/frames.hpp"
#include "support/game_data_test.hpp"

namespace vialto::game {
namespace {

using LaunchRecord = test::GameDataTest;

TEST_F(LaunchRecord, AnUpdateMovesTheCurrentVersionOnly) {
    VersionConfig& versions = GameArchive::Instance().VersionConfig();
    // Two launches on one archive, with an update between them. The first-open and init events
    // must come from the first launch alone.
    for (const char* overlay : {R"({"app_version": "2.0"})", R"({"app_version": "2.1"})"}) {
        StartPhone(overlay);
        RecordLaunch();
    }
    EXPECT_THAT(Analytics().Sent("app_first_open"), testing::ElementsAre(Json{{"app_version", "2.0"}}));
    EXPECT_EQ(Analytics().Sent("app_init").size(), 1u);
    EXPECT_EQ(versions.InstallVersion(), "2.0");
    EXPECT_EQ(versions.CurrentVersion(), "2.1");
    EXPECT_FALSE(versions.VersionFrom103());
}

TEST_F(LaunchRecord, AProfileWithoutVersionsComesFrom103) {
    // A profile that has been opened before but holds no version is taken for one from the old
    // release.
    GameArchive::Instance().UserConfig().SetFirstOpen();
    RecordLaunch();
    EXPECT_TRUE(GameArchive::Instance().VersionConfig().VersionFrom103());
}

TEST_F(LaunchRecord, TheFirstLaunchIsStoredWithItsVersionOrNotAtAll) {
    // Stored without its version, the next launch would take a new install for an update from the oldest version.
    Files::Use(std::make_shared<test::RefusesWritesTo>("key_version_config"));
    RecordLaunch();
    test::RunFrames(2);
    // The files are written by workers, so reading them before these are idle could miss a write
    // still to come.
    Workers::WaitIdle();
    const auto stored = [this](const std::string& archive, const std::string& key) {
        // Reads the file on disk, not the archive in memory. A missing file counts as an empty
        // one, which holds no key.
        const auto image = Files::ReadIfExists(DataFolder() / "Preferences" / (archive + ".prefs"));
        return nimbra::DataClient::Bytes2FileHandle(image.value_or("")).dataFromFile.contains(key);
    };
    // Writing was refused for the version file alone, yet the first-open mark must be held back as
    // well: the two are stored together or not at all.
    EXPECT_FALSE(stored("key_user_config", "key_first_open"));
    EXPECT_FALSE(stored("key_version_config", "key_install_version"));

    Files::Use(nullptr);
    nimbra::ArchiveIo::RetryOwed();
    Workers::WaitIdle();
    EXPECT_TRUE(stored("key_user_config", "key_first_open"));
    EXPECT_TRUE(stored("key_version_config", "key_install_version"));
}

TEST_F(LaunchRecord, OnlyALongOrRepeatedKillAtAClassicWinMakesAScene) {
    using enum PrefsManager::AdKillSceneEnum;
    const struct {
        const char* scene;
        int activity;
        int level;
        int milliseconds;
        PrefsManager::AdKillSceneEnum expected;
    } launches[] = {
        {"restart", 0, 7, 12'000, none},
        {"win", 1, 7, 12'000, none},
        {"win", 0, 7, 9'999, none},
        {"win", 0, 8, 4'000, none},
        {"win", 0, 8, 4'000, short_watch_repeat_kill},
        {"win", 0, 9, 10'000, long_watch_kill},
    };
    for (const auto& launch : launches) {
        // Clears the scene but not the kill count, so a row that expects none can't be met by a
        // leftover and repeats still add up.
        PrefsManager::SetAdKillScene(none);
        RecordKilledAd({.eventName = "lib_fullscreen_ad_killed",
                        .parameters = {{"impression_scene", launch.scene},
                                       {"activity_id", launch.activity},
                                       {"levelid", launch.level},
                                       {"time_to_killed", launch.milliseconds}}});
        EXPECT_EQ(PrefsManager::Ad_Kill_Scene(), launch.expected) << &launch - launches;
    }
}

TEST_F(LaunchRecord, AKillCountAndLevelReadBackAtTheirLimitsStayInRange) {
    const auto killAt = [](int64_t level) {
        RecordKilledAd(
            {.eventName = "lib_fullscreen_ad_killed",
             .parameters = {
                 {"impression_scene", "win"}, {"activity_id", 0}, {"levelid", level}, {"time_to_killed", 4'000}}});
    };
    PrefsManager::SetAdKilledLevel(7);
    PrefsManager::SetAdKilledCount(std::numeric_limits<int>::max());
    // One more kill at the same level would overflow the count, so it stays at the maximum.
    killAt(7);
    EXPECT_EQ(PrefsManager::AdKilledCount(), std::numeric_limits<int>::max());

    // 2^32 + 7, which cut to an int would be level 7 again.
    killAt(int64_t{4'294'967'303});
    // The level is clamped instead of cut. As it differs from 7, the count starts again at 1.
    EXPECT_EQ(PrefsManager::AdKilledLevel(), std::numeric_limits<int>::max());
    EXPECT_EQ(PrefsManager::AdKilledCount(), 1);
}

}  // namespace
}  // namespace vialto::game
