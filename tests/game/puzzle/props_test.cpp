/*
 * Plays the puzzle through its buttons: undo, extra tube, restart, hint and change of skin,
 * including clicks that come at a bad moment. A test enters a board, taps tubes, clicks, and
 * compares the board's text with what is expected. Ads stay open until the test calls finish or
 * cancel, so the state in between can be examined. Several tests also read the events sent to
 * analytics or the counts last shown on the buttons.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/prop_settings.hpp"
#include "game/puzzle/hint_solver.hpp"
#include "game/puzzle/puzzle_fixture.hpp"
#include "game/shell/render_settings.hpp"
#include "support/ui_robot.hpp"

namespace vialto::game {
namespace {

using test::RunFor;
using testing::ElementsAre;

// Tubes are written from the bottom up, so three a lie on top of the first. Tapping 0 and then 2
// moves all three and gives "b000, bbba, aaa0".
constexpr char kBoard[] = "['baaa','bbba','****']";
constexpr char kAtStart[] = "baaa, bbba, 0000";

class PropsTest : public PuzzleTest {
protected:
    static void AddTube() {
        Game().ClickAddBottle();
        Settle();
    }
    static bool Toasts(const std::string& text) {
        return test::RunUntil([&] { return test::CanRead(text); }, 3s);
    }
};

TEST_F(PropsTest, UndoIsImmediateAndSilentAndPutsALiftedBallBack) {
    Start(kBoard);
    Game().ClickRevoke();
    EXPECT_TRUE(Toasts(LanguageSettings::GetLocalContent("Toast_NoRevoke")));
    EXPECT_TRUE(Analytics().Sent("item_click").empty());

    // Taps 0 and 2 make a move, and tap 1 lifts a ball that stays up. A single undo has to deal
    // with both.
    Tap({0, 2, 1});
    _sounds.clear();
    Game().ClickRevoke();
    // There is no Settle before this check, because the undo has to be finished when the click
    // returns.
    EXPECT_EQ(Situation(), kAtStart);
    ExpectAtRest();
    RunFor(1s);
    EXPECT_THAT(_sounds, ElementsAre("buttonClick1"));
    // One of five undos is gone: the refused click at the start cost nothing.
    EXPECT_EQ(_screens.revokes, 4);
}

TEST_F(PropsTest, ButtonsRefuseWhileBallsFly) {
    // At level 7 a restart would ask for an ad, so the empty list of ads below shows that the
    // click was refused.
    Start(kBoard, 7);
    Tap({0});
    Touch(2);
    for (const auto click :
         {&GameController::ClickRevoke, &GameController::ClickAddBottle, &GameController::ClickRestart,
          &GameController::ClickSetting, &GameController::ClickSpecialBack}) {
        (Game().*click)();
    }
    Settle();
    EXPECT_EQ(Situation(), "b000, bbba, aaa0");
    EXPECT_TRUE(_ads->scenes.empty());
    EXPECT_THAT(_pushed, ElementsAre(PanelType::Home, PanelType::StartBanner));
}

TEST_F(PropsTest, WithoutUndoPropsOneAdAtATimeGrantsFiveForThisAttempt) {
    Start(kBoard);
    Tap({0, 2});
    // This spends all five undos, so the next click needs an ad.
    PropSettings::UsePropRevoke(5, "test", true);
    Game().ClickRevoke();
    Game().ClickRevoke();
    EXPECT_THAT(_ads->scenes, ElementsAre("undo"));
    _ads->cancel();
    // Cancelling frees the way for another ad. Its reward raises the count to 5 but leaves the
    // board as it is; the undo itself takes one more click.
    Game().ClickRevoke();
    _ads->finish();
    EXPECT_EQ(_screens.revokes, 5);
    EXPECT_NE(Situation(), kAtStart) << "the reward is not spent";

    Game().ClickRevoke();
    // Each click is reported, also the one that found an ad already open. Only the last one led to
    // an undo, and that undo counts as paid for by an ad.
    EXPECT_THAT(Reported("item_click", "is_free"), ElementsAre("False", "False", "False", "True"));
    EXPECT_THAT(Reported("item_action", "is_free"), ElementsAre("False"));
    EXPECT_THAT(Reported("item_action", "item_from_ads"), ElementsAre(1));

    // Four undos from the ad are left here. After five more and a restart the count is 5 instead
    // of 9, so the ad's undos ended with the attempt.
    PropSettings::GetPropRevoke(5, "test", false, true);
    Game().ClickRestart();
    EXPECT_EQ(_screens.revokes, 5);
}

TEST_F(PropsTest, TheExtraTubeGrowsWithEachUseAndSurvivesARestart) {
    Start(kBoard);
    AddTube();
    // The ball in the extra tube must stay there while the tube grows from one slot to two.
    Tap({1, 3});
    AddTube();
    EXPECT_EQ(Situation(), "baaa, bbb0, 0000, a0");

    Game().ClickRestart();
    Settle();
    EXPECT_EQ(Situation(), "baaa, bbba, 0000, 00");
    // The limit is the number of slots the tube can still gain: 2 after two uses, and 4 again on
    // the next level.
    EXPECT_EQ(_screens.tubeLimit, 2);

    AddTube();
    EXPECT_EQ(Tube(3).MaxSize(), 2) << "both props are spent, so it takes an ad";
    _ads->finish();
    Tap({0, 3});
    EXPECT_FALSE(Tube(3).IsComplete()) << "full of one colour, but too low";
    // The third entry is the restart, which is reported as an item action as well.
    EXPECT_THAT(Reported("item_action", "is_free"), ElementsAre("True", "True", "True", "False"));

    Game().DebugToNext();
    Settle();
    EXPECT_EQ(Situation(), kAtStart);
    EXPECT_EQ(_screens.tubeLimit, 4);
    ExpectAtRest();
}

TEST_F(PropsTest, RestartShowsAnAdFromTheSixthLevelOn) {
    Start(kBoard, 5);
    Game().ClickRestart();
    EXPECT_TRUE(_ads->scenes.empty());
    Game().DebugToNext();
    Settle();
    // A move is made first, so that the board shows whether the restart waits for the ad.
    Tap({0, 2});
    Game().ClickRestart();
    EXPECT_THAT(_ads->scenes, ElementsAre("restart"));
    EXPECT_NE(Situation(), kAtStart);
    _ads->finish();
    EXPECT_EQ(Situation(), kAtStart);
}

TEST_F(PropsTest, NothingOfAnOldBoardReachesTheNextWheneverItIsRebuilt) {
    Start("['baaa','bbba','cdcd','dcdc','efef','fefe','ghgh','hghg','ijij','jiji','****','****']");
    const std::string atStart = Situation();
    // In turn: a lifted ball, a ball being lifted, balls in flight to the empty last tube, a
    // running search for a hint, and tubes that are still entering.
    const std::vector<std::function<void()>> interrupted{
        [] { Tap({0}); },
        [] { Touch(0); },
        [] {
            Tap({0});
            Touch(11);
        },
        [] { Game().Hint(); },
        [] {
            Game().OnRestart(GamePlayFrom::Restart);
            RunFor(450ms);
        },
    };
    for (const auto& begin : interrupted) {
        begin();
        Game().OnRestart(GamePlayFrom::Restart);
        Settle();
        // The extra second gives anything left over from the old board time to show itself.
        RunFor(1s);
        EXPECT_EQ(Situation(), atStart);
        EXPECT_EQ(Game().State(), GameState::Waiting);
        ExpectAtRest();
    }
    // The interrupted flight must not be reported as a move.
    EXPECT_TRUE(Analytics().Sent("game_action").empty());
}

TEST_F(PropsTest, ATubeAddedAfterARebuildInMidEntryIsVisible) {
    // Enter returns while the tubes may still be coming in. The special board has one tube fewer,
    // so the added tube takes the index of one that was on the old board.
    Enter(Level("['abab','baba','****','****']"), kPlainLevel, Level("['abab','baba','****']"));
    Game().ToSpecial();
    Settle();
    AddTube();
    EXPECT_EQ(Situation(), "abab, baba, 0000, 0000");
    // On this special level one use gives the tube its full height at once, so nothing remains to
    // be gained.
    EXPECT_EQ(_screens.tubeLimit, 0);
    ExpectAtRest();
}

TEST_F(PropsTest, AnAdMayAnswerAfterTheSceneHasGone) {
    Start(kBoard);
    // Counted before the ad and the hint begin, so that both must have ended when the count is
    // compared.
    const int coroutines = LiveCoroutineCount();
    PropSettings::UsePropTube(2, "test", true);
    Game().ClickAddBottle();
    Game().Hint();
    Game().Object().Destroy();
    RunFor(1s);
    _ads->finish();
    RunFor(1s);
    EXPECT_EQ(GameController::Instance(), nullptr);
    EXPECT_EQ(LiveCoroutineCount(), coroutines);
}

TEST_F(PropsTest, TheHintNamesAMoveOrSaysThatThereIsNone) {
    Enter(Level("['aaab','bbb','a']"), kPlainLevel, Level("['abab','baba']"));
    Settle();
    Game().Hint();
    // Buttons are blocked while the search runs and free again when its answer is shown. The
    // answer counts tubes from 1.
    EXPECT_FALSE(Game().CanProp());
    EXPECT_TRUE(Toasts("move 1 to 2"));
    EXPECT_TRUE(Game().CanProp());
    EXPECT_TRUE(Game().Hint().IsCompleted()) << "the answer is cached";

    Game().ToSpecial();
    Settle();
    EXPECT_FALSE(Game().IsCanSolve());
    Game().Hint();
    EXPECT_TRUE(Toasts("No More Move"));
}

TEST_F(PropsTest, ASearchThatGivesUpDoesNotCallTheBoardDead) {
    // The limit of 2 stops the search on the first board before it finds a solution. The second
    // has two full tubes with different tops and so no move at all, which is settled within the
    // limit. CheckSolve is true for the board shown to be hopeless, not for the solvable one.
    HintSolver hints({.mostBoards = 2});
    const auto solvable = SolverState::Of(4, {"abab", "baba", "", ""});
    const auto dead = SolverState::Of(4, {"abab", "baba"});
    hints.CalculateSolverAsync(solvable);
    hints.CalculateSolverAsync(dead);
    RunFor(1s);
    EXPECT_FALSE(hints.CheckSolve(solvable));
    EXPECT_TRUE(hints.CheckSolve(dead));
}

TEST_F(PropsTest, OnlyTheSkinChosenLastReachesTheBoard) {
    Start(kBoard);
    // The second choice follows before any frame has run, so the first skin is overtaken while it
    // is still being loaded.
    for (const int skin : {2, 3}) {
        GameArchive::Instance().ShopConfig().SetUsingBottleSkin(skin);
        Game().ResetRender();
    }
    Game().ClickAddBottle();
    EXPECT_GT(Tube(3).Transformation().Height(), 0) << "the old skin serves until the new one arrives";
    test::RunFrames(3);
    EXPECT_EQ(Tube(3).Renderer().RenderList().at(0)->GetSprite(), RenderSettings::GetBottleSprite(3, 0));
    EXPECT_EQ(RenderSettings::InUseBottleSkin(), 3);
    // Both the replaced skin and the overtaken one must have given up their atlas.
    EXPECT_EQ(Assets::HandleCount<SpriteAtlas>("BottleAtlas_1"), 0);
    EXPECT_EQ(Assets::HandleCount<SpriteAtlas>("BottleAtlas_2"), 0);
}

}  // namespace
}  // namespace vialto::game
