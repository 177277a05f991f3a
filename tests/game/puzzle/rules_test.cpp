/*
 * Plays short levels through the fixture's touches and frames, then compares the board, the
 * reported events and the motion of the balls with fixed expectations. A tube reads from bottom to
 * top, with 0 for an empty place, so `baaa` that gives up one ball reads `baa0`. Where motions
 * must overlap, the tests use Touch, which returns while balls are still under way, and run the
 * frames themselves; Tap serves where the outcome alone matters. Landings are checked to within
 * one frame.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/input/input.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/prefs_manager.hpp"
#include "game/data/ui_event_handler.hpp"
#include "game/puzzle/puzzle_fixture.hpp"
#include "game/shell/level_handler.hpp"

namespace vialto::game {
namespace {

using test::RunFor;
using testing::ElementsAre;

using RulesTest = PuzzleTest;

// The pace of a move as designed, which the shipped scene must keep.
constexpr Seconds kLift = 150ms;
constexpr Seconds kPutBack = 150ms;
constexpr Seconds kStagger = 150ms;
constexpr Seconds kFlight = 300ms;
constexpr Seconds kBounce = 130ms;
constexpr float kBounceHeight = 1.3f;

// A duration need not be a whole number of frames, so it is rounded to the nearest one.
int Frames(Seconds time) {
    return static_cast<int>(std::lround(time / test::kFrame));
}

/// Runs frames until `done`, and counts them from the press, which is in the first of a touch's two frames.
int FramesAfterTouchUntil(const std::function<bool()>& done) {
    // Both frames of the touch have passed by now, so a condition that already holds gives 2. One
    // that never comes true gives 600, which fails the caller's check instead of hanging the test.
    int frame = 2;
    for (; !done() && frame < 600; ++frame) test::RunFrames();
    return frame;
}

TEST_F(RulesTest, TapsSelectCancelSwitchAndMove) {
    Start("['baaa','bba','cccc','b','****']");
    Tap({4});
    EXPECT_EQ(TheBoard().Selected(), nullptr) << "an empty tube has nothing to lift";
    Tap({0, 0});
    Tap({0, 2});
    EXPECT_EQ(TheBoard().Selected(), &Tube(2)) << "a full tube takes the selection, unreported";
    Tap({3});
    EXPECT_EQ(TheBoard().Selected(), &Tube(3)) << "and so does another colour";
    // A move takes as many balls as the target has room for: `bba` has one free place, so one of
    // the three a's goes there. The next move carries the other two to the empty tube.
    Tap({3, 0, 1});
    EXPECT_EQ(Situation(), "baa0, bbaa, cccc, b000, 0000");
    Tap({0, 4});
    EXPECT_EQ(Situation(), "b000, bbaa, cccc, b000, aa00");
    EXPECT_THAT(Reported("game_action", "action_type"), ElementsAre(1, 2, 1, 4, 3));
    EXPECT_EQ(Reported("game_action", "pause_time").front(), "0.0");
    ExpectAtRest();
}

TEST_F(RulesTest, ARunStopsAtAHiddenBallWhichTheMoveUncovers) {
    Start("['baaa','a','bbb']", kPlainLevel, true);
    Tap({0, 1});
    EXPECT_EQ(Situation(), "baa0, aa00, bbb0");
    EXPECT_EQ(Tube(0).GetTopVisibleBalls().size(), 1);
    // Three more moves of one ball each: two a's complete `aaaa` in tube 1, then the b left behind
    // completes `bbbb` in tube 2.
    Tap({0, 1, 0, 1, 0, 2});
    EXPECT_EQ(Tube(2).GetTopVisibleBalls().size(), 4) << "a complete tube shows all its balls";
    EXPECT_TRUE(Tube(2).Renderer().IsSealed());
    ExpectAtRest();
}

TEST_F(RulesTest, BusyTubesAndSecondFingersAreIgnoredButOtherTubesAnswer) {
    Start("['baaa','bbba','****','****']");
    Input::FeedTouchCount(2);
    Touch(0);
    EXPECT_EQ(TheBoard().Selected(), nullptr);
    Input::FeedTouchCount(0);

    Touch(0);
    Touch(2);
    EXPECT_EQ(Situation(), "baaa, bbba, 0000, 0000") << "the ball is still rising";
    Settle();
    // The first touch starts the move and clears the selection. The second finds the tube still
    // receiving, and a selection that stays null shows that it was ignored.
    Touch(2);
    Touch(2);
    EXPECT_EQ(TheBoard().Selected(), nullptr) << "it is receiving balls";
    Touch(1);
    EXPECT_EQ(TheBoard().Selected(), &Tube(1));
    EXPECT_FALSE(Game().CanProp());
}

TEST_F(RulesTest, NoFlyingBallPassesThroughTheWallOfItsTube) {
    Start("['baaa','bbba','c','c','cc','****']");
    Tap({0});
    // Taken before the move, because afterwards the tube no longer holds these balls and could not
    // name them.
    const std::vector<BallEntity*> balls = Tube(0).GetTopVisibleBalls();
    const BottleTransformation& source = Tube(0).Transformation();
    Touch(5);
    while (Tube(5).IsBusy()) {
        for (const BallEntity* ball : balls) {
            const Vec2 position = ball->Transformation().Pos();
            // As long as a ball is within the range of its old tube it must keep to the tube's
            // middle line; sideways travel may begin once it is out.
            if (source.PosInRange(position)) ASSERT_NEAR(position.x, source.Pos().x, 0.01f);
        }
        test::RunFrames();
    }
    EXPECT_EQ(std::ranges::count(_sounds, "Ball_move2"), 3);
}

TEST_F(RulesTest, TheTopBallRisesAndFallsBackEvenlyAndAFlightIsAsLongNearOrFar) {
    Start("['ab','****','****','****','****']");
    const BallEntity& ball = *Tube(0).Peek();
    const float rest = ball.Transformation().Pos().y;
    const float hover = Tube(0).TopPos().y;
    // How far up it is, 0 in its slot and 1 at the hover point, frame by frame until `there`.
    const auto climb = [&](std::vector<float>& heights, const std::function<bool()>& there) {
        return FramesAfterTouchUntil([&] {
            // The condition is asked once before each frame, so it doubles as the place to sample:
            // one height per frame, beginning right after the touch.
            heights.push_back((ball.Transformation().Pos().y - rest) / (hover - rest));
            return there();
        });
    };
    // Between two frames that both find it under way, it goes as far each time: the time that the whole way takes.
    const auto timeOfWay = [](const std::vector<float>& heights, const char* what) {
        std::vector<float> steps;
        // Steps that touch either end are left out, since the ball may start or stop partway
        // through such a frame and cover less than a full step.
        for (size_t i = 1; i < heights.size(); ++i) {
            if (heights[i - 1] > 0.001f && heights[i - 1] < 0.999f && heights[i] > 0.001f && heights[i] < 0.999f)
                steps.push_back(std::abs(heights[i] - heights[i - 1]));
        }
        // This also keeps an empty list from reaching max and min, which need at least one
        // element. The zero returned then fails the caller's comparison too.
        if (steps.size() < 3) {
            ADD_FAILURE() << what << " is under way in too few frames";
            return Seconds{};
        }
        EXPECT_NEAR(std::ranges::max(steps), std::ranges::min(steps), 0.02f) << what << " is uneven";
        // A step is a share of the whole way, so a step of 0.1 means ten frames from end to end.
        // As the steps are nearly equal, the middle one can speak for them.
        return test::kFrame / steps[steps.size() / 2];
    };

    std::vector<float> up;
    Touch(0);
    climb(up, [] { return !Tube(0).IsBusy(); });
    EXPECT_NEAR(timeOfWay(up, "the lift").count(), Seconds(kLift).count(), 0.005);
    ASSERT_NEAR(up.back(), 1, 0.001f);
    std::vector<float> down;
    Touch(0);
    // Back in its slot, it bounces.
    climb(down, [&] { return ball.Transformation().LocalPos() == Vec2(0); });
    EXPECT_NEAR(timeOfWay(down, "the put-back").count(), Seconds(kPutBack).count(), 0.005);
    Settle();

    std::vector<int> flights;
    for (const size_t target : {1, 4}) {
        Tap({0});
        // The hovering ball is fetched before the touch that sends it off: b in the first round, a
        // in the second. It has landed when its local position is zero, as in any slot.
        BallEntity& flying = *Tube(0).Peek();
        Touch(target);
        flights.push_back(FramesAfterTouchUntil([&] { return flying.Transformation().LocalPos() == Vec2(0); }));
        Settle();
    }
    EXPECT_EQ(Situation(), "0000, b000, 0000, 0000, a000");
    EXPECT_NEAR(flights[0], Frames(kFlight), 1) << "to the next tube";
    EXPECT_NEAR(flights[1], Frames(kFlight), 1) << "across the row";
}

TEST_F(RulesTest, AGroupLandsBallByBallAndTheLastBouncesBeforeTheLidFalls) {
    Start("['baaa','a','bbb','b']");
    Tap({0});
    std::vector<BallEntity*> balls = Tube(0).GetTopVisibleBalls();
    // The three a's are the ones that travel. The checks below rely on the list beginning with the
    // ball that lands first.
    balls.resize(3);
    // Throws rather than returning null, so callers can use the result directly. It searches
    // afresh at each call instead of holding on to a sprite.
    const auto lid = [] {
        for (const SpriteRenderer* sprite : Tube(1).Object().GetAllInChildren<SpriteRenderer>()) {
            if (sprite->Object().Name() == "Lid") return sprite;
        }
        throw std::logic_error("The tube has no lid");
    };

    // The move starts with the press, in the first of the touch's two frames.
    Touch(1);
    int frame = 2;
    // Zero means not landed yet. It can't be mistaken for a real landing, since the frames are
    // counted from 2.
    std::vector<int> landed(balls.size(), 0);
    float highest = 0;
    int lidOverBall = 0;
    while (Tube(1).IsBusy()) {
        for (size_t ball = 0; ball < balls.size(); ++ball) {
            if (!landed[ball] && balls[ball]->Transformation().LocalPos() == Vec2(0)) landed[ball] = frame;
        }
        // Until the last ball has landed, its height belongs to the flight, so it counts as a
        // bounce only afterwards.
        const float bounce = landed.back() ? balls.back()->Transformation().LocalPos().y : 0;
        highest = std::max(highest, bounce);
        // The ball bounces higher than the mouth of a full tube.
        if ((bounce > 0 || !landed.back()) && lid()->IsActiveAndEnabled() && lid()->Alpha() > 0) ++lidOverBall;
        test::RunFrames();
        ++frame;
    }

    // From the press, the three landings are due at 300, 450 and 600 ms, and the tube is free
    // again at 730 ms, when the last bounce ends.
    EXPECT_NEAR(landed[0], Frames(kFlight), 1);
    for (size_t ball = 1; ball < balls.size(); ++ball) {
        EXPECT_NEAR(landed[ball] - landed[ball - 1], Frames(kStagger), 1) << ball;
    }
    EXPECT_NEAR(frame - landed.back(), Frames(kBounce), 1);
    // The height is seen once per frame and the peak may fall between two frames, hence the 5
    // percent.
    EXPECT_NEAR(highest, kBounceHeight, kBounceHeight * 0.05f);
    EXPECT_EQ(lidOverBall, 0) << "frames in which the lid showed before the bounce was over";
    RunFor(1s);
    EXPECT_EQ(lid()->Alpha(), 1);
    EXPECT_TRUE(Tube(1).Renderer().IsSealed());
}

TEST_F(RulesTest, TwoLastMovesInFlightWinOnce) {
    Start("['a','aaa','b','bbb']");
    Tap({0});
    Touch(1);
    Touch(2);
    // Once the second ball has risen, while the first still flies.
    ASSERT_TRUE(test::RunUntil([] { return !Tube(2).IsBusy(); }, 1s));
    // Without this overlap the two moves would end one after the other, and the test would pass
    // without trying what it is for.
    ASSERT_TRUE(Tube(1).IsBusy());
    Touch(3);
    RunFor(2s);
    EXPECT_EQ(Game().State(), GameState::OnVictory);
    EXPECT_EQ(std::ranges::count(_pushed, PanelType::VictoryBanner), 1);
    EXPECT_EQ(Game().GetCurrentLevel(), std::nullopt);
    Touch(1);
    ExpectAtRest();
}

TEST_F(RulesTest, TheTutorialTakesOnlyItsTwoTapsAndNoneWhileATubeMoves) {
    Enter(Level("['a','aaa']"), 1);
    while (Game().OperationCount() > 0) {
        ASSERT_EQ(Situation(), "a000, aaa0");
        ASSERT_EQ(TheBoard().Selected(), nullptr);
        // Plays the right two taps, in the right order, while the tubes are still coming in. Touch
        // runs frames itself, so the loop goes on in either branch.
        if (Tube(1).IsBusy() && Tube(0).IsBusy()) {
            Touch(1);
            Touch(0);
        } else {
            test::RunFrames();
        }
    }
    EXPECT_FALSE(_screens.buttonsVisible);
    // The guide wants tube 1 first and tube 0 second, so a tap on tube 0 does nothing yet.
    Tap({0});
    EXPECT_EQ(TheBoard().Selected(), nullptr);

    Touch(1);
    Touch(0);
    EXPECT_EQ(Situation(), "a000, aaa0") << "the ball is still rising";
    UIEventHandler::Instance().PostEvent(UIEventID::EndStartBanner);
    EXPECT_EQ(_screens.text, LanguageSettings::GetLocalContent("Level_Guide_Text_1_B"));
    EXPECT_EQ(_screens.hand, Tube(0).Transformation().GuidePos()) << "a late banner doesn't send the hand back";

    Settle();
    // The ball of tube 1 is already up. If the extra tap on tube 1 put it back, the tap on tube 0
    // could not finish the move and the level would not be won.
    Tap({1, 0});
    EXPECT_EQ(Game().State(), GameState::OnVictory);
    EXPECT_EQ(_screens.hand, std::nullopt);
    EXPECT_TRUE(Analytics().Sent("game_action").empty());
}

TEST_F(RulesTest, TheEntryWaitsForAnOfferAndUnseenTubesTakeNoTaps) {
    // The count is shared state that the entry looks at: above zero it holds the level back, and
    // setting it to 0 below lets the entry go on.
    LevelHandler::OperationCount = 1;
    Enter(Level("['abab','baba','****']"));
    RunFor(2s);
    Touch(0);
    EXPECT_EQ(TheBoard().Selected(), nullptr);
    EXPECT_TRUE(_screens.groupVisible);
    EXPECT_FALSE(WasPushed(PanelType::StartBanner));

    LevelHandler::OperationCount = 0;
    test::RunFrames();
    Settle();
    EXPECT_TRUE(WasPushed(PanelType::StartBanner));
    ExpectAtRest();
}

TEST_F(RulesTest, ALevelWhoseVictoryAdWasKilledIsWonAtOnce) {
    JoinExperiment("ad_killed_v1", nimbra::ExperimentGroup::B);
    PrefsManager::SetAdKillScene(PrefsManager::AdKillSceneEnum::long_watch_kill);
    Enter(Level("['abab','baba','****']"));
    RunFor(1s);
    EXPECT_THAT(_pushed, ElementsAre(PanelType::Victory));
    // Reports the stored scene with the win and clears it, so that the same kill does not also win
    // the next level.
    Game().RealVictoryLogic();
    EXPECT_THAT(Reported("game_win", "ad_kill_scene"), ElementsAre("long_watch_kill"));
    EXPECT_FALSE(PrefsManager::IsAdKilled());
}

}  // namespace
}  // namespace vialto::game
