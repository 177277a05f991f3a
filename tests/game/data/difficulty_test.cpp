/*
 * Checks how a player's wins, ads and revenue turn into a difficulty group and an engagement
 * score. The first tests hand finished summaries to the pure rules and pin their thresholds. The
 * others play wins and ads through the manager, which fills the archive's running counters and
 * level records, and then compare the archive and the analytics events sent. Tests of persistence
 * close the profile first and read through a newly made archive, so that they see what was stored
 * and not what was in memory.
 */
#include <gmock/gmock.h>

#include <limits>

#include "base/record.hpp"
#include "framework/archive/archive.hpp"
#include "framework/archive/archives.hpp"
#include "framework/archive/preference_archive.hpp"
#include "game/data/dynamic_level_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/level_settings.hpp"
#include "game/levels/play_summary.hpp"
#include "mediation/api/ad_types.hpp"
#include "support/game_data_test.hpp"

namespace vialto::game {
namespace {

using admux::AdFormat;
using testing::IsEmpty;
using testing::SizeIs;
using enum UserGroupValue;

TEST(DifficultyRules, ChooseTheGroup) {
    // Rows come in pairs on either side of a threshold. With 11 wins and 3 restarts, an eCPM of
    // 1.99 gives LowSub and 2 gives Low; with 20 wins and an average time of 64, a level time of
    // 799 gives HighSub and 800 gives High. The rows with 12 and 19 wins expect no group, however
    // many restarts there were.
    const std::pair<PlaySummary, UserGroupValue> cases[] = {
        {{.wins = 11, .restarts = 3, .avgEcpm = 1.99f}, LowSub},
        {{.wins = 11, .restarts = 3, .avgEcpm = 2}, Low},
        {{.wins = 11, .restarts = 2}, Unknown},
        {{.wins = 12, .restarts = 9}, Unknown},
        {{.wins = 19}, Unknown},
        {{.wins = 20, .avgTime6To20 = 64, .levelTime11To20 = 799}, HighSub},
        {{.wins = 20, .avgTime6To20 = 64, .levelTime11To20 = 800}, High},
        {{.wins = 20, .avgTime6To20 = 63, .undos11To20 = 3}, SuperHigh},
        {{.wins = 20, .avgTime6To20 = 63, .undos11To20 = 4}, SuperHighSub},
        {{.wins = 20, .restarts = 1, .rewards = 1, .levelTime11To20 = 599}, MidSub},
        {{.wins = 21, .levelTime11To20 = 600}, Mid},
        {{.wins = 20, .restarts = 2, .rewards = 2, .restarts11To20 = 1}, MidRewardSub},
        {{.wins = 20, .restarts = 2, .rewards = 2, .restarts11To20 = 2}, MidReward},
    };
    for (int row = 0; const auto& [play, expected] : cases) {
        const std::optional<GroupChoice> choice = ChooseGroup(play);
        // No choice counts as Unknown here, so one column can state both outcomes.
        EXPECT_EQ(choice ? choice->group : Unknown, expected) << "row " << row;
        ++row;
    }
}

// Sums must stop at the limits of their type: a plain int addition of the largest value and 1
// would overflow, and twice the largest float would be infinity.
TEST(DifficultyRules, SumsOfRecordsAtTheirLimitsStayThere) {
    // A counter stored at its limit goes into the record of the next win.
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    constexpr float kMostPaid = std::numeric_limits<float>::max();
    const NormalLevelRecord records[] = {
        {.levelIndex = 1,
         .restartCount = kMost,
         .undoCount = kLeast,
         .interstitialPaid = kMostPaid,
         .appContinueCount = kMost},
        {.levelIndex = 2, .restartCount = 1, .undoCount = -1, .interstitialPaid = kMostPaid, .appContinueCount = 1},
    };
    const PlaySummary play = PlaySummary::Of(records, 0);
    EXPECT_EQ(play.restarts, kMost);
    EXPECT_EQ(play.interstitialPaid, kMostPaid);
    EXPECT_EQ(Sum(records, &NormalLevelRecord::appContinueCount), kMost);
    EXPECT_EQ(Sum(records, &NormalLevelRecord::undoCount), kLeast);
}

TEST(DifficultyRules, ScoreEngagement) {
    constexpr int kTwoDays = 172'800;
    // The first row keeps its values just under their thresholds and scores 10; the next ones move
    // one value each. A second beyond two days costs 3, a second paid reward adds 5. The last two
    // rows show the bounds: 10 + 5 + 3 + 2 is expected as 19, and 10 - 3 - 5 - 3 as 0.
    const std::tuple<PlaySummary, int, int> cases[] = {
        {{.rewardPaidCount = 1, .settingsOpenings = 1, .levelTime11To20 = 599, .undos11To20 = 3}, kTwoDays, 10},
        {{}, kTwoDays + 1, 7},
        {{.rewardPaidCount = 2}, 0, 15},
        {{.settingsOpenings = 2}, 0, 13},
        {{.avgEcpm = 2}, 0, 12},
        {{.interstitialPaid = 0.01f}, 0, 5},
        {{.restarts = 1}, 0, 8},
        {{.avgTime6To20 = 64}, 0, 8},
        {{.tripleClicks = 1}, 0, 7},
        {{.levelTime11To20 = 600}, 0, 8},
        {{.undos11To20 = 4}, 0, 8},
        {{.rewardPaidCount = 2, .settingsOpenings = 2, .avgEcpm = 2}, 0, 19},
        {{.tripleClicks = 1, .interstitialPaid = 1}, kTwoDays + 1, 0},
    };
    for (int row = 0; const auto& [play, gap, expected] : cases) {
        EXPECT_EQ(EngagementScore(play, gap), expected) << "row " << row;
        ++row;
    }
}

class Difficulty : public test::GameDataTest {
protected:
    static DynamicArchive& Store() { return GameArchive::Instance().DynamicArchive(); }
    static DynamicLevelManager& Manager() { return DynamicLevelManager::Instance(); }

    /// Level n takes 2n seconds, the last n of them winning, with one undo and two extra tubes. Each win is followed by
    /// the request for the next level.
    void WinUpTo(int last, int restartsEach = 0) {
        while (_won < last) {
            ++_won;
            // The undo counts as an item too, so each record ends with an itemCount of 3: one undo
            // and two tubes.
            Manager().AddRecord(_won, restartsEach, 2.0f * _won, 1, 2, 1.0f * _won);
            Manager().NeedOverrideLevel(_won);
        }
    }

    // The last level won. It carries over between calls, so WinUpTo(2, 1) followed by WinUpTo(21)
    // adds levels 3 to 21 without restarts.
    int _won = 0;
};

TEST_F(Difficulty, AdsAreBookedToTheRunningLevelOrToItsRecord) {
    const auto watchAds = [] {
        Manager().SetShowRewardSuccess(1, 1);
        Manager().SetAdStart();
        test::Time().Advance(30s);
        // Both successes follow a single start, and each books the full 30 seconds. Two runs of
        // this lambda therefore make the adShowTime of 120. Of the two calls, the one with 3
        // clicks raises tripleClick.
        Manager().SetAdSuccess(1, 3);
        Manager().SetAdSuccess(1, 2);
        Manager().SetPaidSuccess(AdFormat::Reward, 1, 0);
        Manager().SetPaidSuccess(AdFormat::Banner, 0, 0.25);
        Manager().SetPaidSuccess(AdFormat::Interstitial, 1, 0.5);
        Manager().SetPaidSuccess(AdFormat::Interstitial, 1, -9);
        Store().SetSettingPVCount();
    };
    // A reward reported with -1 and an ad success without a start must leave no trace in the
    // totals below.
    Manager().SetShowRewardSuccess(1, -1);
    Manager().SetAdSuccess(1, 0);
    // Level 1 has no record yet, so this round goes to the running counters, which the win moves
    // into the record. The second round comes after the win and must be added to that same record,
    // even for the banner booked to level 0. Level 2 must inherit nothing.
    watchAds();
    Store().AddAppQuitCountInLevel();
    Store().AddAppContinueCountInLevel();
    WinUpTo(1, 4);
    watchAds();
    WinUpTo(2);

    EXPECT_EQ(ToJson(Store().Records().at(0)), Json::parse(R"({"levelIndex": 1, "restartCount": 4, "totalTime": 2,
        "rewardCount": 2, "itemCount": 3, "undoCount": 1, "interstitialEcpm": 0, "rewardPaidCount": 2, "bannerPaid": 0.5,
        "interstitialPaid": 1, "tripleClick": 2, "settingPVCount": 2, "appQuitCount": 1, "appContinueCount": 1,
        "adShowTime": 120, "gameWinTime": 1})"));
    EXPECT_EQ(
        ToJson(Store().Records().at(1)),
        ToJson(NormalLevelRecord{.levelIndex = 2, .totalTime = 4, .itemCount = 3, .undoCount = 1, .gameWinTime = 2}));
}

TEST_F(Difficulty, TinyRevenueAddsUpAndIsClearedByTheWin) {
    constexpr float kTiny = 0.00002f;
    for (int banner = 0; banner < 3; ++banner) Manager().SetPaidSuccess(AdFormat::Banner, 1, kTiny);
    Manager().SetPaidSuccess(AdFormat::Interstitial, 1, kTiny);
    WinUpTo(1);
    Manager().SetPaidSuccess(AdFormat::Banner, 2, kTiny);
    CloseProfile();

    const DynamicArchive store;
    EXPECT_FLOAT_EQ(store.Records().at(0).bannerPaid, 3 * kTiny);
    // The win cleared the three earlier payments, so what remains is the one made for level 2.
    EXPECT_EQ(store.BannerPaidInLevel(), kTiny);
    EXPECT_EQ(store.InterstitialPaidInLevel(), 0);
}

TEST_F(Difficulty, AStoredSumThatIsNoNumberReadsAsNone) {
    const auto stored = nimbra::Archives::GetArchive<nimbra::IPreferenceArchive>("key_dynamic_level_config");
    for (const char* key :
         {"key_banner_piad_count_in_level", "key_interstitial_piad_count_in_level", "key_interstitial_ecpm"}) {
        stored->SetFloat(key, std::numeric_limits<float>::quiet_NaN());
    }
    stored->SetInt("key_interstitial_ecpm_count", 2);
    EXPECT_EQ(Store().BannerPaidInLevel(), 0);
    EXPECT_EQ(Store().GetInterstitialEcpm(), 0);
    Manager().SetPaidSuccess(AdFormat::Banner, 1, 0.25);
    Manager().SetPaidSuccess(AdFormat::Interstitial, 1, 0.5);
    Manager().SetInterstitialEcpm(AdFormat::Interstitial, 6);
    CloseProfile();

    const DynamicArchive store;
    EXPECT_EQ(store.BannerPaidInLevel(), 0.25f);
    EXPECT_EQ(store.InterstitialPaidInLevel(), 0.5f);
    // The stored count of 2 is kept while the NaN sum reads as 0, so the new value gives (0 + 6) /
    // 3 = 2.
    EXPECT_EQ(store.GetInterstitialEcpm(), 2);
}

TEST_F(Difficulty, TheLatest25WinsAndTheGroupSurviveARestart) {
    Store().MarkLevel20StartTime();
    const int64_t firstStart = Clock::UnixSeconds();
    test::Time().Advance(1h);
    Store().MarkLevel20StartTime();
    Manager().SetInterstitialEcpm(AdFormat::Interstitial, 1);
    Manager().SetInterstitialEcpm(AdFormat::Interstitial, 4);
    Manager().SetInterstitialEcpm(AdFormat::Interstitial, 0);
    Manager().SetInterstitialEcpm(AdFormat::Banner, 100);
    WinUpTo(27, 1);
    WinUpTo(30, 2);
    // Level 30 is already won, so its payment goes to the last record; level 31 is still running,
    // so its payment stays in the counter.
    Manager().SetPaidSuccess(AdFormat::Banner, 30, 0.5);
    Manager().SetPaidSuccess(AdFormat::Banner, 31, 0.25);
    CloseProfile();

    const DynamicArchive store;
    ASSERT_THAT(store.Records(), SizeIs(25));
    // Of 30 wins the latest 25 are kept, levels 6 to 30.
    EXPECT_EQ(store.Records().front().levelIndex, 6);
    EXPECT_EQ(std::pair(store.Records().back().bannerPaid, store.BannerPaidInLevel()), std::pair(0.5f, 0.25f));
    // Levels 26 and 27 have one restart each and levels 28 to 30 have two: 2 + 6 = 8.
    EXPECT_EQ(store.GetRestartCountInFiveLevel(), 8);
    // The zero and the banner value are left out: (1 + 4) / 2 = 2.5.
    EXPECT_EQ(store.GetInterstitialEcpm(), 2.5f);
    // The group was settled at the eleventh win, with 11 restarts and an eCPM of at least 2. The
    // later wins and the KillAd mark don't replace it.
    EXPECT_EQ(store.UserGroupValue(), Low);
    EXPECT_TRUE(store.KillAdGroupValue());
    EXPECT_EQ(store.Level20StartTime(), firstStart);
}

// The stored text is valid JSON but names no list, and the wins must still be recorded and saved.
TEST_F(Difficulty, AStoredObjectWithoutItsListStillGetsAHistory) {
    Files::WriteAtomically(nimbra::ArchiveLocation::Of(nimbra::ArchiveKind::Json, "key_dynamic_level_record").file,
                           "{}");
    WinUpTo(2);
    CloseProfile();
    EXPECT_THAT(DynamicArchive().Records(), SizeIs(2));
}

TEST_F(Difficulty, AStrugglingPlayerIsGroupedAfterElevenWins) {
    Manager().SetInterstitialEcpm(AdFormat::Interstitial, 1.5);
    WinUpTo(19, 1);

    EXPECT_EQ(Store().UserGroupValue(), LowSub);
    // The event carries the level after the eleventh win. The figures for levels 6 to 20 and 11 to
    // 20 are sent as -1 at this point.
    EXPECT_EQ(Json(Analytics().Sent("dda_user_group")), Json::parse(R"([{"group": "low_ecpm_low", "levelid": 12,
        "restart_num": 11, "reward_count": 0, "avg_time_6_20": -1, "avg_inter_ecpm": 1.5, "level_time_11_20": -1,
        "undo_num_11_20": -1}])"));
    EXPECT_THAT(Analytics().events, SizeIs(1));
}

TEST_F(Difficulty, TheTwentiethWinGroupsAndScoresOnce) {
    Store().MarkFirstOpenTime();
    test::Time().Advance(1h);
    Store().MarkLevel20StartTime();
    WinUpTo(24);

    EXPECT_EQ(Store().UserGroupValue(), SuperHighSub) << "only the two Mid groups give way to KillAd";
    // The average takes the winning times, n seconds for level n, which gives 13 over levels 6 to
    // 20. The sum over levels 11 to 20 takes the total times, 2n each: 2 * 155 = 310.
    EXPECT_EQ(Json(Analytics().Sent("dda_user_group")), Json::parse(R"([{"group": "superhigh_undo_high", "levelid": 21,
        "restart_num": 0, "reward_count": 0, "avg_time_6_20": 13, "avg_inter_ecpm": 0, "level_time_11_20": 310,
        "undo_num_11_20": 10}])"));
    EXPECT_EQ(Json(Analytics().Sent("dda_user_enter")), Json::parse(R"([{"levelid": 21, "reward_count": 0,
        "restart_num": 0, "restart_target_value": 8, "inter_ad_revenue": 0, "num_settings_pv": 0, "cum_inter_ecpm": -1,
        "avg_lvltime_6_20": 13, "cum_lvltime_11_20": 310, "cum_undo_11_20": 10, "triple_click_cnt": 0,
        "lvl_20_time_gap": 3600, "rank_lid": 0}])"));
    EXPECT_THAT(Analytics().Sent("dda_kill_ad_enter"), SizeIs(1));
}

TEST_F(Difficulty, TwentyWinsWithoutInterstitialRevenueMoveAMidPlayerToKillAd) {
    // Two restarts keep the player out of the SuperHigh groups, yet stay below the three that
    // would make a Low group at the eleventh win.
    WinUpTo(2, 1);
    Manager().SetPaidSuccess(AdFormat::Interstitial, 2, 0.01);
    // The last twenty wins are now levels 2 to 21, and the payment on level 2 still holds KillAd
    // off.
    WinUpTo(21);
    EXPECT_EQ(Store().UserGroupValue(), MidSub);
    EXPECT_THAT(Analytics().Sent("dda_kill_ad_enter"), IsEmpty());

    Manager().SetAdStart();
    test::Time().Advance(7s);
    Manager().SetAdSuccess(21, 0);
    WinUpTo(23);
    EXPECT_EQ(Store().UserGroupValue(), KillAd);
    // It is sent after win 22, when the window is levels 3 to 22 and holds no interstitial
    // revenue. Their total times add up to 2 * 250 = 500, and the 7 seconds of the ad on level 21
    // make the active time 507.
    EXPECT_EQ(Json(Analytics().Sent("dda_kill_ad_enter")), Json::parse(R"([{"rank_lid": 0, "levelid": 23,
        "restart_num_20": 0, "item_num_20": 60, "banner_ad_rev_20": 0, "app_quit_cnt_20": 0, "game_continue_cnt_20": 0,
        "cum_level_time_20": 500, "user_active_time_20": 507}])"));
}

TEST_F(Difficulty, TheLevelIdFallsBackOnTheProgress) {
    // A current level above zero wins over the highest: 3 gives 4, although the highest is 5. With
    // a current level of 0 the highest decides: 5 gives 6, while 0 and 1 both give 1.
    const std::tuple<int, int, int> cases[] = {{0, 0, 1}, {0, 1, 1}, {0, 5, 6}, {3, 5, 4}};
    for (const auto& [current, highest, expected] : cases) {
        LevelSettings::SetCurrentNormalLevel(current);
        LevelSettings::SetMaxNormalLevel(highest);
        EXPECT_EQ(DynamicLevelManager::LevelId(), expected);
    }
}

}  // namespace
}  // namespace vialto::game
