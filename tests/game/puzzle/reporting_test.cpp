/*
 * Checks what the puzzle reports to analytics and books in the archive when levels are started,
 * played, restarted and won. Boards are chosen so that one or two moves win, and the tests call
 * RealVictoryLogic themselves to book the victory. Last turns the newest event of a name into one
 * line of text, which fixes the parameters, their order and their values together. The other tests
 * collect one parameter over all events of a name and compare the sequence.
 */
#include <gmock/gmock.h>

#include "engine/scene/frame_loop.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/game_settings.hpp"
#include "game/data/level_settings.hpp"
#include "game/puzzle/puzzle_fixture.hpp"
#include "game/shell/ads/ad_manager.hpp"

namespace vialto::game {
namespace {

using test::RunFor;
using testing::ElementsAre;

class ReportingTest : public PuzzleTest {
protected:
    // One slot is free above three balls of one colour, so moving the single ball from tube 1 to
    // tube 0 wins.
    static constexpr char kOneMove[] = "['aaa','a']";

    static void WinAndBook() {
        Tap({1, 0});
        Game().RealVictoryLogic();
    }

    /// The last event of that name as "key=value ...", after the three keys that name the level. Times are left out.
    std::string Last(std::string_view event) const {
        // At least one event of this name must have been sent.
        const Json parameters = Analytics().Sent(event).back();
        std::string text;
        for (const auto& [key, value] : parameters.items()) {
            // Times differ from run to run, so the type of the value stands in for it: a time sent
            // as text reads "pause_time=string", one sent as a number "use_time=number".
            const bool isTime = key.ends_with("_time") || key.starts_with("time_");
            text += key + "=" + (isTime ? value.type_name() : DumpJson(value)) + " ";
        }
        // The prefix names classic level 3, so this helper suits tests that stay on that level.
        constexpr std::string_view kLevel = R"(activity_id=0 activity_name="classic" levelid=3 )";
        EXPECT_TRUE(text.starts_with(kLevel)) << text;
        // Takes off the prefix and the space behind the last pair.
        return text.substr(kLevel.size(), text.size() - kLevel.size() - 1);
    }
};

TEST_F(ReportingTest, EveryEventCarriesItsParametersInOrder) {
    Start("['aaab','bbb','a']");
    const std::string config = R"(level_start_config="[aaab,bbb*,a***]")";
    const std::string first = "level_restart_num=0 level_start_num=1";
    const std::string rank = fmt::format("rank_lid={}", GameController::RankLid());
    // In the patterns {0} stands for the counts of the first attempt, {1} for the rank and {2} for
    // the starting board. A pattern may leave some out.
    const auto expect = [&](std::string_view event, std::string_view pattern) {
        EXPECT_EQ(Last(event), fmt::format(fmt::runtime(pattern), first, rank, config)) << event;
    };
    expect("game_new_start", R"(scene="new" {1} {2} restart_last_5_lvl=0 ad_kill_scene="none")");

    Tap({0, 1});
    expect("game_action", R"(action_type=3 {0} pause_time=string status_later="aaa0, bbbb, a000" {1})");
    expect("same_color_finish",
           R"(step_num=0 finish_times=1 step_between_last_finish=0 time_between_last_finish=string )"
           R"(level_restart_num=0 color="b" level_start_num=1 {1})");

    Game().ClickRevoke();
    expect("item_click", R"(use_time=number move_num=1 {0} is_free="True" action_type=2 {1})");
    expect(
        "item_action",
        R"(action_type=2 use_time=string move_num=1 {0} {1} item_num_before_use=5 item_from_ads=0 {2} is_free="True")");
    // The undo took the finished colour back. Finishing it again only equals the earlier count of
    // 1, so it is not reported a second time.
    Tap({0, 1});
    EXPECT_EQ(Analytics().Sent("same_color_finish").size(), 1) << "no new high";

    FrameLoop::SetPaused(true);
    FrameLoop::SetPaused(false);
    // Undoing does not take steps back: two moves and one undo give step_num=2 and retract_num=1.
    expect("game_continue", R"(step_num=2 retract_num=1 add_tube_num=0 {0} level_status="aaa0, bbbb, a000" {1} {2})");

    Game().ClickAddBottle();
    Game().ClickRestart();
    expect("item_action", R"(action_type=3 use_time=string move_num=2 {0} {1} item_num_before_use=0 is_free="True")");
    expect("game_restart",
           R"(retract_num=1 add_tube_num=1 game_start_scene="new" level_restart_num=1 level_start_num=2 )"
           R"(last_time=number last_move=2 {1} {2})");
    EXPECT_THAT(Reported("game_new_start", "scene"), ElementsAre("new", "item"));

    Settle();
    // Two moves win: b from tube 0 onto tube 1, then a from tube 2 onto tube 0. Each finishes a
    // colour, one step apart.
    Tap({0, 1, 2, 0});
    Game().RealVictoryLogic();
    EXPECT_EQ(Reported("same_color_finish", "step_between_last_finish").back(), 1);
    // The undo and tube counts of the attempt are 0 again after the restart, while
    // level_add_tube_num still holds the tube added before it.
    expect("game_win",
           R"(game_start_scene="new" level_restart_num=1 level_start_num=2 retract_num=0 add_tube_num=0 )"
           R"(level_add_tube_num=1 level_time=string win_time=string win_step=2 pass_num=1 win_num=0 {1} {2} )"
           R"(ad_kill_scene="none")");
}

TEST_F(ReportingTest, TheLaunchIsReportedByTheFirstWinOfALevelRestartedAtMostOnce) {
    GameSettings::InitializationSign = true;
    Start(kOneMove, 2);
    // Levels 2, 3 and 4 are won in turn. The first is restarted twice and reports "restart", so
    // "initialization" waits for the next win, and the third is back to "new".
    for (const int restarts : {2, 0, 0}) {
        for (int i = 0; i < restarts; ++i) Game().ClickRestart();
        Settle();
        WinAndBook();
        Game().ToNext();
    }
    EXPECT_THAT(Reported("game_win", "game_start_scene"), ElementsAre("restart", "initialization", "new"));
    EXPECT_THAT(Reported("game_win", "win_num"), ElementsAre(0, 1, 2));
    EXPECT_EQ(LevelSettings::MaxNormalLevel(), 4);
    EXPECT_EQ(GameArchive::Instance().DynamicArchive().Records().size(), 3);
}

TEST_F(ReportingTest, TheLevelsTimeAddsUpItsAttemptsButNotTheHomeScreenOrTheVictory) {
    // Enter is used instead of Start, because the time spent settling would count towards the
    // first attempt.
    Enter(Level(kOneMove));
    RunFor(3s);
    Game().ClickRestart();
    AdManager::InHome = true;
    RunFor(5s);
    AdManager::InHome = false;
    RunFor(2s);
    Game().RealVictoryLogic();
    RunFor(2s);
    // The second attempt lasted 5 + 2 seconds, with the home screen included. The level's total
    // below is 3 + 2 = 5: both attempts without the home screen and without the time after the
    // victory.
    EXPECT_THAT(Reported("game_win", "win_time"), ElementsAre("7.0"));
    EXPECT_NEAR(
        GameArchive::Instance().AnalysisArchive().GetAnalysisLevelData(kPlainLevel, LevelMode::Classic).totalTime, 5,
        0.05);
}

TEST_F(ReportingTest, ASpecialLevelUnlocksNothingAndIsLeftForTheNextNormalOne) {
    Start(kOneMove);
    WinAndBook();
    Game().ToSpecial();
    Settle();
    WinAndBook();
    EXPECT_EQ(GameArchive::Instance().UserConfig().LastPassedSpecialLevel(), 1);
    // Winning the special level leaves the highest normal level at 3, so the next normal one is
    // level 4.
    EXPECT_EQ(LevelSettings::MaxNormalLevel(), kPlainLevel);

    Game().ClickSpecialQuit();
    // Answers the ad that was asked for last, which the fake holds open until then.
    _ads->finish();
    EXPECT_THAT(Reported("special_quit_click", "is_ad"), ElementsAre("false"));
    EXPECT_THAT(Reported("game_new_start", "activity_name"), ElementsAre("classic", "special", "classic"));
    EXPECT_THAT(Reported("game_new_start", "levelid"), ElementsAre(kPlainLevel, 1, kPlainLevel + 1));
}

}  // namespace
}  // namespace vialto::game
