/*
 * Checks what the saved profile keeps and how the player's coins, undos and tubes change. Tests
 * write through GameArchive, its configs and PrefsManager; after a save and CloseProfile, new
 * config objects have to read everything back from disk. A replaced file system counts the writes
 * of the level records. The economy tests go through PropSettings and compare what a call returns
 * with the events posted to UIEventHandler and with what reaches analytics.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <limits>

#include "base/files.hpp"
#include "base/workers.hpp"
#include "framework/archive/archives.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/level_in_play.hpp"
#include "game/data/prefs_manager.hpp"
#include "game/data/prop_settings.hpp"
#include "game/data/ui_event_handler.hpp"
#include "support/game_data_test.hpp"

namespace vialto::game {
namespace {

using localization::LocalLanguage;
using testing::ElementsAre;
using testing::IsEmpty;
using PropUse = PropSettings::PropUse;

class Profile : public test::GameDataTest {
protected:
    static GameArchive& Saved() { return GameArchive::Instance(); }
    static UserConfig& User() { return Saved().UserConfig(); }
};

TEST_F(Profile, ANewPlayerHasTheDefaultsAndNothingIsWritten) {
    EXPECT_EQ(std::tuple(User().GetGoldCount(), User().GetRevokeCount(), User().GetTubeCount()), std::tuple(0, 5, 2));
    EXPECT_TRUE(User().IsFirstOpen() && Saved().SettingConfig().SoundEnable() &&
                Saved().SettingConfig().VibrateEnable());
    EXPECT_EQ(Saved().TimeConfig().GetTimeStamp("key_gold_timer_start"), std::nullopt);
    EXPECT_EQ(PrefsManager::AdKilledLevel(), -1);
    // The language is worked out on reading, and that must not store it, or a later change of the
    // device's language would be ignored.
    User().LocaleLanguage();

    EXPECT_THAT(nimbra::Archives::GetArchive<nimbra::IPreferenceArchive>("key_user_config")->GetAll(), IsEmpty());
}

TEST_F(Profile, SurvivesARestart) {
    User().SetMaxNormalLevel(41);
    User().SetLocaleLanguage(LocalLanguage::Korean);
    User().SetFirstOpen();
    User().UpdateChestLevel();
    PropSettings::GetGold(70, "page", "from", false, false);
    PropSettings::GetPropAddTube(3, "game", true, false);
    Saved().SettingConfig().SetSoundEnable(false);
    Saved().ShopConfig().UnlockBall(7);
    Saved().ShopConfig().SetUsingBackSkin(3);
    Saved().TimeConfig().SaveTimeStamp("kept", "12");
    Saved().TimeConfig().SaveTimeStamp("removed", "13");
    Saved().TimeConfig().RemoveTimeStamp("removed");
    Saved().VersionConfig().SetCurrentVersion("1.2.0");
    Saved().AnalysisArchive().GetAnalysisLevelData(5, LevelMode::Classic).startNum = 3;
    Saved().AnalysisArchive().GetAnalysisLevelData(5, LevelMode::Special).totalTime = 1.5f;
    Saved().AnalysisArchive().AddCumulateLevel();
    Saved().AnalysisArchive().AddCumulateSpecial();
    Saved().Save();
    CloseProfile();

    // The objects below are new and do not go through the singleton, so the values set above can
    // only reach them from disk.
    const UserConfig user;
    EXPECT_EQ(std::tuple(user.MaxNormalLevel(), user.GetGoldCount(), user.GetChestLevel()), std::tuple(41, 70, 1));
    EXPECT_EQ(std::pair(user.GetTubeCount(), user.GetTubeFromAdCount()), std::pair(5, 3));
    EXPECT_EQ(user.LocaleLanguage(), LocalLanguage::Korean);
    EXPECT_FALSE(user.IsFirstOpen());
    EXPECT_FALSE(SettingConfig().SoundEnable());
    EXPECT_TRUE(ShopConfig().IsBallUnlock(7));
    EXPECT_FALSE(ShopConfig().IsBottleUnlock(7));
    EXPECT_EQ(ShopConfig().UsingBackSkin(), 3);
    EXPECT_EQ(TimeConfig().GetTimeStamp("kept"), "12");
    EXPECT_FALSE(TimeConfig().HasTimeStamp("removed"));
    EXPECT_EQ(VersionConfig().CurrentVersion(), "1.2.0");
    EXPECT_EQ(VersionConfig().InstallVersion(), "1.0.3");

    AnalysisArchive analysis(user);
    EXPECT_EQ(analysis.GetAnalysisLevelData(5, LevelMode::Classic).startNum, 3);
    EXPECT_EQ(analysis.GetAnalysisLevelData(5, LevelMode::Special).startNum, 0);
    EXPECT_EQ(analysis.GetAnalysisLevelData(5, LevelMode::Special).totalTime, 1.5f);
    // 43 is two above the saved progress of 41, after one call each of AddCumulateLevel and
    // AddCumulateSpecial.
    EXPECT_EQ(analysis.GetCumulateLevel(), 43) << "the count starts from the progress";
}

/// Counts the writes of the per-level analysis file, which holds a record for every level played.
class CountingDisk final : public FileSystem {
public:
    void Write(const Path& file, std::string_view bytes) override {
        if (file.filename().string().starts_with("key_analysis_level")) ++analysisWrites;
        FileSystem::Write(file, bytes);
    }

    // Atomic because the archive's writes run on a worker thread while the test reads the count.
    std::atomic<int> analysisWrites = 0;
};

TEST_F(Profile, LevelRecordsAreWrittenOnlyWhenTheyHaveChanged) {
    const auto disk = std::make_shared<CountingDisk>();
    Files::Use(disk);
    // Returns how many writes one save causes. The save hands its work to the workers, so the
    // count is read only after they are idle; without the wait the write could be missed here and
    // land in the next result.
    const auto writesOfSave = [&](AnalysisArchive& analysis) {
        const int before = disk->analysisWrites;
        analysis.SaveArchives();
        Workers::WaitIdle();
        return disk->analysisWrites - before;
    };
    AnalysisArchive& analysis = Saved().AnalysisArchive();
    constexpr int kLevelsPlayed = 300;
    // Asking for a record creates it, which alone is a change worth saving. All 300 go out in one
    // write.
    for (int level = 1; level <= kLevelsPlayed; ++level) analysis.GetAnalysisLevelData(level, LevelMode::Classic);
    EXPECT_EQ(writesOfSave(analysis), 1);
    EXPECT_EQ(writesOfSave(analysis), 0) << "a return after a pause changes nothing";
    // The record is changed through the returned reference, with no setter called, so the archive
    // has to notice the change itself when it saves.
    analysis.GetAnalysisLevelData(kLevelsPlayed, LevelMode::Classic).totalTime += 2.5f;
    EXPECT_EQ(writesOfSave(analysis), 1);
    analysis.GetAnalysisLevelData(kLevelsPlayed + 1, LevelMode::Special);
    EXPECT_EQ(writesOfSave(analysis), 1) << "a new record";
    CloseProfile();

    AnalysisArchive reloaded(User());
    EXPECT_EQ(writesOfSave(reloaded), 0) << "what was loaded is on the disk";
    EXPECT_EQ(reloaded.GetAnalysisLevelData(kLevelsPlayed, LevelMode::Classic).totalTime, 2.5f);
    EXPECT_EQ(writesOfSave(reloaded), 0);
    ++reloaded.GetAnalysisLevelData(kLevelsPlayed + 1, LevelMode::Special).startNum;
    EXPECT_EQ(writesOfSave(reloaded), 1);
    Workers::WaitIdle();
    Files::Use(nullptr);
}

TEST_F(Profile, TheHigherOfLegacyAndArchivedProgressWins) {
    // The old preference is filled before the test first reads the profile, which then takes over
    // its 12 and reports 13, one above it.
    PrefsManager::SetUserlevel(12);
    EXPECT_EQ(User().MaxNormalLevel(), 12);
    // Takes the properties out as well as reading them, so that the last check sees only what the
    // second round reports.
    EXPECT_EQ(std::exchange(Analytics().properties, {})["max_start_level"], "13");

    PrefsManager::SetUserlevel(3);
    // 3 is lower than the archived 12, so the old preference is raised to 12 and nothing is
    // reported.
    User().ReconcileLegacyLevel();
    EXPECT_EQ(std::pair(User().MaxNormalLevel(), PrefsManager::Userlevel()), std::pair(12, 12));
    EXPECT_THAT(Analytics().properties, IsEmpty());
}

TEST_F(Profile, TheLanguageFollowsTheDeviceUntilOneIsChosen) {
    const std::pair<const char*, LocalLanguage> devices[] = {{"sv_SE", LocalLanguage::English},
                                                             {"zh_CN", LocalLanguage::English},
                                                             {"sw_KE", LocalLanguage::English},
                                                             {"th_TH", LocalLanguage::Thai}};
    for (const auto& [locale, expected] : devices) {
        StartPhone(Json{{"locale", locale}}.dump());
        EXPECT_EQ(User().LocaleLanguage(), expected) << locale;
    }
    // The phone is still the Thai one of the last round, so English here shows that an unknown
    // stored name does not fall back to the device.
    nimbra::Archives::GetArchive<nimbra::IPreferenceArchive>("key_user_config")
        ->SetText("key_locale_language", "Elvish");
    EXPECT_EQ(User().LocaleLanguage(), LocalLanguage::English);
}

TEST_F(Profile, TheChestCounterWrapsAtTheEighthWin) {
    for (int win = 1; win <= 9; ++win) {
        User().UpdateChestLevel();
        EXPECT_EQ(User().GetChestLevel(), win % 8);
    }
}

TEST_F(Profile, AnAdKillCountsOnlyWithASceneAndInGroupB) {
    PrefsManager::SetAdKillScene(PrefsManager::AdKillSceneEnum::long_watch_kill);
    EXPECT_FALSE(PrefsManager::IsAdKilled());
    JoinExperiment("ad_killed_v1", nimbra::ExperimentGroup::B);
    EXPECT_TRUE(PrefsManager::IsAdKilled());
    PrefsManager::SetAdKillScene(PrefsManager::AdKillSceneEnum::none);
    EXPECT_FALSE(PrefsManager::IsAdKilled());
}

class Economy : public Profile {
protected:
    Subscription Record(UIEventID id, const std::string& name) {
        return UIEventHandler::Instance().Register<int>(
            id, [this, name](int amount) { _posts.push_back(name + std::to_string(amount)); });
    }

    // Declared before the listeners, whose callbacks append to it, so that it is built first and
    // destroyed last.
    std::vector<std::string> _posts;
    Subscription _listeners[3] = {Record(UIEventID::OnCoinUpdate, "coins "),
                                  Record(UIEventID::OnPropRevokeUpdate, "undos "),
                                  Record(UIEventID::OnPropTubeUpdate, "tubes ")};
};

TEST_F(Economy, CoinChangesGiveTheAmountBeforeAndAreReported) {
    EXPECT_EQ(PropSettings::GetGold(50, "ball", "shop", true, true), 0);
    // Entering a special level changes the level named in the reports: the first gift is filed
    // under classic level 1, the second under special level 4.
    LevelInPlay::Enter(LevelMode::Special, 4);
    // The last flag turns the post off, so 350 does not appear among the posts: there is the 50
    // after the first call and the 50 left after spending 300.
    EXPECT_EQ(PropSettings::GetGold(300, "game_win", "coin_add", true, false), 50);
    EXPECT_EQ(PropSettings::UseGold(300, "shop", true), 350);

    EXPECT_THAT(_posts, ElementsAre("coins 50", "coins 50"));
    EXPECT_EQ(Analytics().properties["resource_hold"], "50");
    EXPECT_EQ(Json(Analytics().Sent("add_coin_success")), Json::parse(R"([
        {"activity_id": 0, "activity_name": "classic", "levelid": 1, "rank_lid": 0, "page": "ball", "from": "shop"},
        {"activity_id": 1, "activity_name": "special", "levelid": 4, "rank_lid": 0, "page": "game_win", "from": "coin_add"}])"));
}

TEST_F(Economy, ARefusedAmountChangesPostsAndReportsNothing) {
    for (const int value : {0, -3}) {
        EXPECT_EQ(PropSettings::GetGold(value, "page", "from", false, true), 0);
        EXPECT_EQ(PropSettings::UseGold(value, "from", true), 0);
        EXPECT_EQ(PropSettings::GetPropRevoke(value, "from", true, true), 5);
        EXPECT_EQ(PropSettings::UsePropRevoke(value, "from", true), (PropUse{5, false}));
        EXPECT_EQ(PropSettings::GetPropAddTube(value, "from", true, true), 2);
        EXPECT_EQ(PropSettings::UsePropTube(value, "from", true), (PropUse{2, false}));
    }
    EXPECT_THAT(_posts, IsEmpty());
    EXPECT_THAT(Analytics().events, IsEmpty());
    // Two refused values times the two coin calls make four lines; the prop calls add none of this
    // text.
    EXPECT_THAT(GameLog(), testing::Contains("金币数额增减有误").Times(4));
}

TEST_F(Economy, PropsFromAdsAreSpentFirst) {
    EXPECT_EQ(PropSettings::UsePropRevoke(2, "game", true), (PropUse{5, false}));
    EXPECT_EQ(PropSettings::GetPropRevoke(2, "game", true, true), 3);
    // Of the 5 undos 2 came from an ad. Spending 3 uses those 2 and one other, hence true; the
    // next call finds none left from ads. The false flag keeps the new count of 2 out of the
    // posts.
    EXPECT_EQ(PropSettings::UsePropRevoke(3, "game", false), (PropUse{5, true}));
    EXPECT_EQ(PropSettings::UsePropRevoke(1, "game", true), (PropUse{2, false}));

    PropSettings::GetPropAddTube(1, "game", false, true);
    PropSettings::GetPropAddTube(2, "game", true, false);
    EXPECT_EQ(PropSettings::UsePropTube(1, "game", true), (PropUse{5, true}));
    EXPECT_EQ(User().GetTubeFromAdCount(), 1);
    EXPECT_THAT(_posts, ElementsAre("undos 3", "undos 5", "undos 1", "tubes 3", "tubes 4"));
}

TEST_F(Economy, CoinsNeverWrapAround) {
    // Adding 1 to the largest int would overflow, which is undefined for a signed type, so the sum
    // has to stop at the limit.
    User().AddGold(std::numeric_limits<int>::max());
    User().AddGold(1);
    EXPECT_EQ(PropSettings::GoldAmount(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace vialto::game
