/*
 * Plays wins through to the victory dialog and checks its two progress bars, the chest, the coins
 * and the way on to the next level. Wins fill the chest counter, a full counter turns into an
 * unclaimed chest, and that debt stays stored until a claim pays it, even across levels. Most
 * checks depend on timing, so tests wait for a text or a button with RunUntil instead of assuming
 * a fixed delay, and some look at the moment before an animation ends as well as after it.
 */
#include <SDL.h>
#include <gmock/gmock.h>

#include <memory>

#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/kit/controls.hpp"
#include "engine/ui/kit/kit.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/prop_settings.hpp"
#include "game/data/ui_event_handler.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/ui/chest/multi_column.hpp"
#include "game/ui/victory/victory_bars.hpp"
#include "localization/global_state.hpp"
#include "support/frames.hpp"
#include "support/screen_test.hpp"
#include "support/ui_robot.hpp"

namespace vialto::test {
namespace {

using namespace game;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::StartsWith;

class Victory : public ScreenTest {
protected:
    static UserConfig& User() { return GameArchive::Instance().UserConfig(); }

    /// Wins level `number`, after `wins` towards the chest, and waits until the dialog opens.
    void Win(int number, int wins = 0) {
        // The extra wins are added before OnVictory(), which counts the level's own win on top:
        // Win(8, 2) leaves the chest counter at 3. A failed ASSERT returns only from this helper,
        // so the calling test carries on.
        EnterLevel(number);
        for (int i = 0; i < wins; ++i) User().UpdateChestLevel();
        GameController::Instance()->OnVictory();
        ASSERT_TRUE(RunUntil([] { return CanRead("Victory!"); }));
    }

    static void WaitForNext() {
        ASSERT_TRUE(RunUntil([] { return CanPress("next"); }, 5s));
    }

    template <class Progress>
    static float Fill() {
        // Takes the first Progress found in the scene and the first bar below it, so the dialog
        // must be open when this is called. The template keyword is needed because the type of the
        // expression depends on Progress.
        return SceneObject::Root().GetInChildren<Progress>()->Object().template GetInChildren<kit::Bar>()->FillAmount();
    }
};

TEST_F(Victory, TheBannerPraisesInEnglishAndReportsTheFinishAsItLeaves) {
    EnterLevel(8);
    Open(PanelType::VictoryBanner);
    EXPECT_THAT(VisibleTexts(), Contains(testing::MatchesRegex("[A-Z ]+!")));
    // Nothing is reported while the banner shows; the event comes as it leaves, just before the
    // victory dialog replaces it.
    EXPECT_THAT(Sent("all_color_finish"), IsEmpty());
    RunFor(1s);
    EXPECT_THAT(Sent("all_color_finish"),
                ElementsAre(StartsWith("is_ad='false' activity_id=0 activity_name='classic' levelid=8 rank_lid=")));
    EXPECT_THAT(Panels(), ElementsAre(PanelType::Victory));

    localization::GlobalState::Instance().SetLocaleLanguage(localization::LocalLanguage::Russian);
    Open(PanelType::VictoryBanner);
    EXPECT_TRUE(CanRead("БРАВО"));
}

TEST_F(Victory, BothBarsTakeAStepBeforeNextAppears) {
    Win(8, 2);  // Skins unlock at levels 6 and 12.
    RunFor(300ms);
    EXPECT_EQ(User().MaxNormalLevel(), 8);
    // The new count is stored at once, while the bar still shows 2/8: the animation trails the
    // saved state.
    EXPECT_EQ(User().GetChestLevel(), 3);
    EXPECT_THAT(VisibleTexts(), IsSupersetOf({"2/8", "8/12", "Reach Level 12"}));
    // The label counts levels from the start, but the bar is filled from the last unlock: (8 - 6)
    // / (12 - 6) is 2/6, and after the step (9 - 6) / 6 is 3/6.
    EXPECT_FLOAT_EQ(Fill<RewardProgress>(), 2.0f / 6);

    WaitForNext();
    EXPECT_THAT(VisibleTexts(), IsSupersetOf({"3/8", "9/12"}));
    EXPECT_FLOAT_EQ(Fill<ChestProgress>(), 3.0f / 8);
    EXPECT_FLOAT_EQ(Fill<RewardProgress>(), 3.0f / 6);
    Press("next");
    ASSERT_TRUE(RunUntil([] { return CanRead("Level 9"); }));
    EXPECT_TRUE(BoardGetsReady());
}

TEST_F(Victory, PastTheLastSkinOnlyTheChestBarShows) {
    Win(402);
    WaitForNext();
    EXPECT_TRUE(CanRead("1/8"));
    // With no skin left to unlock there is no target level to announce.
    EXPECT_THAT(VisibleTexts(), Not(Contains(StartsWith("Reach"))));
}

TEST_F(Victory, NextOffersTheSpecialLevelWhoseWinCountsOnlyForTheChest) {
    Win(11);
    Press("next");
    Press("play");
    ASSERT_TRUE(RunUntil([] { return CanRead("Start"); }));
    ASSERT_TRUE(BoardGetsReady());
    EXPECT_TRUE(CanRead("Special Level"));
    EXPECT_THAT(ButtonNames(), testing::UnorderedElementsAre("back", "restart", "undo", "add_tube"));

    // The special win raises the chest from 1/8 to 2/8 but shows no skin bar, and the classic game
    // goes on at level 12, the one after 11.
    GameController::Instance()->OnVictory();
    WaitForNext();
    EXPECT_TRUE(CanRead("2/8"));
    EXPECT_THAT(VisibleTexts(), Not(Contains(StartsWith("Reach"))));
    Press("next");
    RunFor(1s);
    EXPECT_EQ(GameController::LevelMode(), LevelMode::Classic);
    EXPECT_EQ(GameController::LevelIndex(), 12);
}

TEST_F(Victory, FreeCoinsAreGrantedOnlyWhileTheDialogIsOpen) {
    Win(8);
    Press("coins");
    RunFor(500ms);
    EXPECT_EQ(Panels().back(), PanelType::GetCoin);
    Press("close");
    UIEventHandler::Instance().PostEvent(UIEventID::OnCoinDialogReward, std::string("coin_add"));
    // The counter still reads 0 right after the event and climbs to 200 over the following frames.
    EXPECT_TRUE(CanRead("0"));
    EXPECT_TRUE(RunUntil([] { return CanRead("200"); }, 3s));

    Press("next");
    // The dialog is on its way out and must no longer respond, so this second event leaves the
    // balance at 200.
    UIEventHandler::Instance().PostEvent(UIEventID::OnCoinDialogReward, std::string("coin_add"));
    EXPECT_EQ(PropSettings::GoldAmount(), 200);
}

// Starts each test with a chest just filled: seven earlier wins and this one make eight, which
// resets the counter to 0 and records one unclaimed chest. A fatal failure during SetUp() makes
// GoogleTest skip the test body.
class Chest : public Victory {
protected:
    void SetUp() override {
        Victory::SetUp();
        Win(8, 7);
        ASSERT_TRUE(RunUntil([] { return Panels().back() == PanelType::Chest; }));
        RunFor(500ms);
        EXPECT_THAT(ButtonNames(), IsEmpty());
        EXPECT_EQ(User().GetChestLevel(), 0);
        EXPECT_EQ(User().UnclaimedChests(), 1) << "the chest is owed until it is claimed";
    }
};

TEST_F(Chest, GivesItsCoinsOnceHoweverQuicklyItIsTappedAndThenTheSkinBarGoesOn) {
    const Vec2 claim = PlaceOf("claim");
    const Vec2 claimAd = PlaceOf("claim_ad");
    Press("claim");
    EXPECT_FALSE(CanPress("claim") || CanPress("claim_ad")) << "It is closing, and takes no more taps.";
    // These taps land where the buttons were. A second claim would raise the coins above 100, and
    // the tap on the video button would leave an ad scene.
    for (const Vec2 point : {claim, claimAd}) Tap(point);
    EXPECT_EQ(PropSettings::GoldAmount(), 100);
    EXPECT_THAT(Ads().scenes, IsEmpty());
    // The skin bar waits for the chest; its step to 9/12 comes only after the claim.
    EXPECT_FALSE(CanRead("9/12"));

    WaitForNext();
    EXPECT_EQ(User().UnclaimedChests(), 0);
    // The chest bar stays full at 8/8 although the stored counter has already gone back to 0.
    EXPECT_THAT(VisibleTexts(), IsSupersetOf({"8/8", "9/12", "100"}));
    EXPECT_THAT(Sent("level_chest_show"), ElementsAre(StartsWith("activity_id=0 activity_name='classic' levelid=8")));
    EXPECT_THAT(Sent("level_chest_open"), ElementsAre(EndsWith("coin_number=100")));
    EXPECT_THAT(Sent("level_chest_claim"), ElementsAre("claim_type=1"));
    EXPECT_THAT(Sent("level_chest_reward_get"), ElementsAre(EndsWith("claim_number=1 coin_number=100")));
}

TEST_F(Chest, AVideoDoublesThePrize) {
    Press("claim_ad");
    // Pressed while the ad is pending, this must not pay the plain prize as well: the total is 200
    // from a single reward event, not 300.
    Press("claim");
    EXPECT_THAT(Ads().scenes, ElementsAre("chest"));
    Ads().Reward();
    EXPECT_TRUE(RunUntil([] { return CanRead("x200"); }, 1s));
    WaitForNext();
    EXPECT_EQ(PropSettings::GoldAmount(), 200);
    EXPECT_EQ(User().UnclaimedChests(), 0);
    EXPECT_THAT(Sent("level_chest_reward_get"), ElementsAre(EndsWith("claim_number=2 coin_number=200")));
}

TEST_F(Chest, AVideoThatFailsLeavesThePlainClaim) {
    Press("claim_ad");
    Ads().Cancel();
    Press("claim");
    WaitForNext();
    EXPECT_EQ(PropSettings::GoldAmount(), 100);
    // Both attempts are reported, the failed video first, yet only the plain claim pays.
    EXPECT_THAT(Sent("level_chest_claim"), ElementsAre("claim_type=2", "claim_type=1"));
}

TEST_F(Victory, TheOpenChestIsRasterisedWhileTheChestArrivesNotInTheFrameThatOpensIt) {
    const glm::ivec2 size(Screen::Size());
    // Declared before the renderer that draws into it, so that it is destroyed after it.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()), surface.get());
    const SpriteRef open = kit::Art("chest_open");
    Win(8, 7);
    int beforeOpening = 0;
    for (int frame = 0; !CanPress("claim"); ++frame) {
        ASSERT_LT(frame, 600) << "the chest never opened";
        // Sampled before each frame, so when the loop ends this holds the count from before the
        // frame that made claim pressable. A count of zero would mean that the art was first
        // rasterised in that last frame. The limit of 600 frames keeps a chest that never opens
        // from looping forever.
        beforeOpening = open->RasterCount();
        RunFrames();
        renderer.DrawFrame();
    }
    EXPECT_GT(beforeOpening, 0);
}

TEST_F(Victory, AChestLeftUnclaimedIsOfferedAtTheNextStartAndTheLevelWaitsForIt) {
    ShowHome(9);
    User().AddUnclaimedChest();
    Press("play");
    ASSERT_TRUE(RunUntil([] { return !Panels().empty() && Panels().back() == PanelType::Chest; }));
    // The wait is long enough for a start banner to show up if the level did not hold back.
    RunFor(3s);
    EXPECT_FALSE(CanPress("undo")) << "the level waits for the chest";
    EXPECT_THAT(Panels(), ElementsAre(PanelType::Chest)) << "no start banner over it";

    Press("claim");
    ASSERT_TRUE(RunUntil([] { return CanRead("100"); }, 2s));
    EXPECT_THAT(Panels(), ElementsAre(PanelType::Chest)) << "its counter, the only one, shows the coins land";
    EXPECT_TRUE(BoardGetsReady());
    EXPECT_EQ(PropSettings::GoldAmount(), 100);
    EXPECT_EQ(User().UnclaimedChests(), 0);
    EXPECT_THAT(Sent("level_chest_reward_get"), ElementsAre(EndsWith("claim_number=1 coin_number=100")));

    // The debt is paid, so starting the level again must not bring the chest back.
    GameController::Instance()->OnRestart(GamePlayFrom::Restart);
    RunFor(2s);
    EXPECT_THAT(Panels(), testing::Not(Contains(PanelType::Chest)))
        << "a chest is offered once it is owed, and only then";
}

TEST_F(Victory, ChestsOwedTogetherArePaidOneAtATimeEachOnce) {
    // One that an earlier run closed during this level's victory ad, which the launch went straight back to, and the
    // one that this win fills.
    EnterLevel(8);
    User().AddUnclaimedChest();
    // Stops one short of a full chest, seven calls for a chest of eight wins, so that OnVictory()
    // fills it and two chests are owed together.
    for (int win = 1; win < UserConfig::ChestLevel(); ++win) User().UpdateChestLevel();
    GameController::Instance()->OnVictory();
    const auto chestOnTop = [] { return !Panels().empty() && Panels().back() == PanelType::Chest; };
    ASSERT_TRUE(RunUntil(chestOnTop));
    ASSERT_TRUE(RunUntil([] { return CanPress("claim"); }, 3s));
    Press("claim");
    WaitForNext();
    // The first claim settles one chest only; the other must survive the closing of the dialog.
    EXPECT_EQ(User().UnclaimedChests(), 1);

    Press("next");
    ASSERT_TRUE(RunUntil(chestOnTop, 5s)) << "the other is offered as the next level starts";
    ASSERT_TRUE(RunUntil([] { return CanPress("claim"); }, 3s));
    Press("claim");
    EXPECT_TRUE(BoardGetsReady());
    EXPECT_EQ(PropSettings::GoldAmount(), 200);
    EXPECT_EQ(User().UnclaimedChests(), 0);
    EXPECT_THAT(Sent("level_chest_reward_get"), testing::SizeIs(2));
}

TEST(MultiColumn, SweepsToAndFroUntilHalted) {
    // The three ranges lie side by side from -300 to 300 and carry the multipliers 2, 5 and 3.
    auto& column = SceneObject::Create("Column").Add<game::MultiColumn>(
        std::vector<MultiRange>{{-300, -100, 2}, {-100, 100, 5}, {100, 300, 3}});
    std::vector<int> seen;
    column.OnMultiChanged.Subscribe(column, [&](int multi) { seen.push_back(multi); });
    column.Sweep();
    RunFor(1800ms);
    column.Halt();
    RunFor(1s);
    // The sweep crosses 2, 5 and 3, turns and is back in 5 when halted. The 3 appears once
    // although the turn happens inside its range, because only a change of multiplier is reported,
    // and the second after Halt() adds nothing.
    EXPECT_THAT(seen, ElementsAre(2, 5, 3, 5));
}

}  // namespace
}  // namespace vialto::test
