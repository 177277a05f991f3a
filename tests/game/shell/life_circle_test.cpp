/*
 * Checks what happens around play: leaving and returning to the app, covering the screen between
 * scenes, holding scenes back, and timers. The fixture simulates an absence by covering the phone
 * and moving the clock, whereas RunFor lets the time pass in frames, and the timer tests rely on
 * that difference. Managers, flags and stored time stamps are shared, so several tests go through
 * their cases in a fixed order.
 */
#include <gmock/gmock.h>

#include "engine/scene/scenes.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/game_settings.hpp"
#include "game/data/level_in_play.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/life_circle_manager.hpp"
#include "game/shell/scene_controller.hpp"
#include "game/shell/timer_controller.hpp"
#include "support/game_data_test.hpp"

namespace vialto::game {
namespace {

using namespace test;
using testing::ElementsAre;

class LifeCircle : public GameDataTest {
protected:
    void LeaveFor(Seconds time) {
        // The phone stays covered as long as `away` lives, so the return happens when the function
        // ends, after the clock has moved and a frame has run.
        const Subscription away = ThePhone().lifeCycle.Cover();
        Time().Advance(time);
        RunFrames();
    }

    LifeCircleManager& life = LifeCircleManager::Instance();
};

TEST_F(LifeCircle, ThePlayersOwnPauseIsReportedAndAnAdsIsNot) {
    int returns = 0;
    life.OnFocusNoAd.Subscribe(life, [&] { ++returns; });
    life.ActiveInfo = {3, 2};
    GameSettings::IsAdPause = true;
    LeaveFor(5s);
    EXPECT_EQ(life.ActiveInfo.passLevel, 3);
    EXPECT_EQ(returns, 0);

    // The test doesn't reset the ad flag, so the first return must have used it up; otherwise this
    // absence would be taken for an ad's as well.
    LeaveFor(5s);
    EXPECT_EQ(life.ActiveInfo.passLevel, 0);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(Analytics().Sent("app_quit").size(), 1u);
    EXPECT_THAT(Analytics().Sent("app_open"), ElementsAre(Json{{"open_scene", "icon"}}));
}

TEST_F(LifeCircle, ReturnsAndQuitsCountOnlyInAClassicLevel) {
    const DynamicArchive& counts = GameArchive::Instance().DynamicArchive();
    // Three absences that don't count: with no level entered, in a special level, and in a classic
    // level with the home screen up.
    LeaveFor(1s);
    LevelInPlay::Enter(LevelMode::Special, 1);
    LeaveFor(1s);
    LevelInPlay::Enter(LevelMode::Classic, 1);
    AdManager::InHome = true;
    LeaveFor(1s);
    EXPECT_EQ(counts.AppContinueCountInLevel(), 0);

    AdManager::InHome = false;
    LeaveFor(1s);
    ThePhone().lifeCycle.Quit();
    EXPECT_EQ(counts.AppContinueCountInLevel(), 1);
    EXPECT_EQ(counts.AppQuitCountInLevel(), 1);
}

TEST_F(LifeCircle, TheCoverBlocksInputAndWaitsToBeOpened) {
    const auto blocks = [] { return UiInput::Raycast({5, 5}) != nullptr; };
    int closed = 0;
    for (int round = 1; round <= 2; ++round) {
        life.TransferOut();
        // Closing begins right after an opening was asked for. The cover must still end up closed,
        // call back once per round, and go on blocking until the next TransferOut.
        life.TransferIn(life, [&] { ++closed; });
        EXPECT_TRUE(blocks());
        RunFor(2s);
        EXPECT_EQ(closed, round);
        EXPECT_TRUE(blocks());
        life.TransferOut();
        RunFor(1s);
        EXPECT_FALSE(blocks());
    }
}

TEST_F(LifeCircle, AHeldSceneWaitsToBeActivatedAndKeepsItsPlace) {
    using enum SceneController::Scenes;
    for (const char* name : {"Home", "Game"}) Scenes::Register(name, [] {});
    SceneController& scenes = SceneController::Instance();
    scenes.TryLoadScene(Home);
    scenes.TryLoadScene(Game);
    RunFrames(2);
    // Both scenes have had time to load, but neither comes up until it is activated by name.
    EXPECT_EQ(Scenes::ActiveName(), "");
    scenes.ActiveScene(Home);
    RunFrames();
    EXPECT_EQ(Scenes::ActiveName(), "Home");

    std::string upAtCompletion;
    // The callback runs with the new scene already active, so code in it can work on that scene.
    scenes.LoadScene(Game, [&] { upAtCompletion = Scenes::ActiveName(); });
    RunFrames();
    EXPECT_EQ(upAtCompletion, "Game");
    EXPECT_EQ(scenes.CurrentScene(), Game);
}

TEST_F(LifeCircle, OnlyTheFirstTimerOfAnIdRunsAndNotDuringAPause) {
    const auto first = Timer::CreateAndRegisterTimer("round");
    const auto second = Timer::CreateAndRegisterTimer("round");
    first->Start();
    second->Start();
    RunFor(1s);
    LeaveFor(1min);
    first->Pause();
    RunFor(1s);
    // The minute away is in neither figure. The second spent paused is missing from TimeF but
    // included in UnpausedTime, hence 1 and 2.
    EXPECT_NEAR(first->TimeF(), 1, 0.001);
    EXPECT_NEAR(first->UnpausedTime(), 2, 0.001);
    EXPECT_EQ(second->TimeF(), 0);
    first->Complete();
    // Completing the first timer frees the id; the second one does not take its place.
    EXPECT_EQ(TimerController::FindTimer("round"), nullptr);
}

constexpr char kStartKey[] = "key_gold_timer_start";

TEST_F(LifeCircle, TheCooldownCountsTimeAwayAndEndsOnce) {
    TimerController::InitGoldTimer();
    int ends = 0;
    float elapsed = 0;
    TimerController::OnGoldTimerEnd().Subscribe(life, [&] { ++ends; });
    const Subscription clock = TimerController::AddGoldListener([&](float seconds) { elapsed = seconds; });
    TimerController::StartCountdown();
    RunFor(2s);
    LeaveFor(295s);
    RunFor(2s);
    // 2 s of frames, 295 s away and 2 s more make 299 s, just short of the 300 s cooldown. The 3 s
    // that follow carry it past the end.
    EXPECT_NEAR(elapsed, 299, 0.1);
    EXPECT_TRUE(TimerController::InGoldCollingDown());

    RunFor(3s);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(TimerController::InGoldCollingDown());
    EXPECT_FALSE(GameArchive::Instance().TimeConfig().HasTimeStamp(kStartKey));
}

TEST_F(LifeCircle, ALaunchTakesUpTheStoredCooldown) {
    const auto ago = [](std::chrono::milliseconds time) {
        return std::to_string(Clock::UnixMilliseconds() - time.count());
    };
    const struct {
        std::string stored;
        bool coolsDown;
        bool staysStored;
    } cases[] = {
        {ago(120s), true, true},   {ago(300s), false, false}, {ago(30 * 24h), false, false},
        {ago(-1min), false, true}, {"soon", false, false},    {"-9223372036854775808", false, false},
    };
    TimeConfig& stamps = GameArchive::Instance().TimeConfig();
    for (const auto& c : cases) {
        stamps.SaveTimeStamp(kStartKey, c.stored);
        TimerController::InitGoldTimer();
        EXPECT_EQ(TimerController::InGoldCollingDown(), c.coolsDown) << c.stored;
        EXPECT_EQ(stamps.HasTimeStamp(kStartKey), c.staysStored) << c.stored;
        // Stops a cooldown that this row may have started, so that it can't run on into the next.
        TimerController::EndCountdown();
    }
}

}  // namespace
}  // namespace vialto::game
