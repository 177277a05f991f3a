#include "game/shell/loading/launch_record.hpp"

#include <gmock/gmock.h>

#include "game/data/game_archive.hpp"
#include "game/data/prefs_manager.hpp"
#include "support/game_data_test.hpp"

namespace vialto::game {
namespace {

using LaunchRecord = test::GameDataTest;

TEST_F(LaunchRecord, AnUpdateMovesTheCurrentVersionOnly) {
    VersionConfig& versions = GameArchive::Instance().VersionConfig();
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
    GameArchive::Instance().UserConfig().SetFirstOpen();
    RecordLaunch();
    EXPECT_TRUE(GameArchive::Instance().VersionConfig().VersionFrom103());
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
        PrefsManager::SetAdKillScene(none);
        RecordKilledAd({.eventName = "lib_fullscreen_ad_killed",
                        .parameters = {{"impression_scene", launch.scene},
                                       {"activity_id", launch.activity},
                                       {"levelid", launch.level},
                                       {"time_to_killed", launch.milliseconds}}});
        EXPECT_EQ(PrefsManager::Ad_Kill_Scene(), launch.expected) << &launch - launches;
    }
}

}  // namespace
}  // namespace vialto::game
