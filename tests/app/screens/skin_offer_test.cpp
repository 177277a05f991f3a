/*
 * Enters levels that offer a skin and checks that the level is held back until the player answers.
 * The tests then follow each answer to what it changes: the skin unlocked, the skin worn, and the
 * events sent. Where the skin costs an ad, the answer counts only after the reward.
 */
#include <gmock/gmock.h>

#include "game/data/game_archive.hpp"
#include "game/shell/level_handler.hpp"
#include "game/shell/render_settings.hpp"
#include "game/shell/ui_manager.hpp"
#include "support/frames.hpp"
#include "support/screen_test.hpp"
#include "support/ui_robot.hpp"

namespace vialto::test {
namespace {

using namespace game;
using enum PanelType;
using testing::ElementsAre;
using testing::IsEmpty;

using SkinOffer = ScreenTest;

TEST_F(SkinOffer, AClaimedSkinIsWornOnTheBoardAndNotOfferedAgain) {
    EnterLevel(6);
    EXPECT_THAT(Panels(), ElementsAre(SkinReward));
    EXPECT_EQ(LevelHandler::OperationCount, 1) << "The level waits for the answer.";
    Press("claim");
    ASSERT_TRUE(BoardGetsReady());
    EXPECT_EQ(RenderSettings::InUseBallSkin(), 3);
    EXPECT_THAT(Sent("collection_award_popup_click"), ElementsAre("type='ball' number='3' button='claim' levelid=6"));
    EXPECT_THAT(Sent("get_new_skin"), ElementsAre("type='ball' number='3' from='reward' is_ad='false'"));

    // Entering the same level again must bring no second offer, so the popup event is still there
    // exactly once.
    Press("restart");
    ASSERT_TRUE(BoardGetsReady());
    EXPECT_THAT(Sent("collection_award_popup"), ElementsAre("type='ball' number='3' levelid=6"));
}

TEST_F(SkinOffer, IsAnsweredOnceHoweverOftenItIsTapped) {
    EnterLevel(12);
    // The positions are taken while the buttons can still be found, because the taps below hit the
    // same points after the dialog has stopped answering.
    const Vec2 later = PlaceOf("later");
    const Vec2 claim = PlaceOf("claim");
    Press("later");
    EXPECT_TRUE(UIManager::Instance().AllPanelStack().at(0)->IsLeaving());
    EXPECT_FALSE(CanPress("later") || CanPress("claim")) << "It flies away, and takes no more taps.";
    for (const Vec2 point : {later, later, claim}) Tap(point);
    ASSERT_TRUE(BoardGetsReady());
    // The hold that the offer placed on the level is released once; a repeated answer could have
    // released it again and taken the count below zero.
    EXPECT_EQ(LevelHandler::OperationCount, 0);
    EXPECT_THAT(Sent("collection_award_popup_click"), ElementsAre("type='tube' number='6' button='later' levelid=12"));
    // Choosing later still unlocks the tube. It only leaves the one in use, tube 1, on the board.
    EXPECT_TRUE(GameArchive::Instance().ShopConfig().IsBottleUnlock(6));
    EXPECT_EQ(GameArchive::Instance().ShopConfig().UsingBottleSkin(), 1);
}

TEST_F(SkinOffer, StaysOpenUntilItsAdHasBeenWatched) {
    EnterLevel(32);
    Press("claim");
    Ads().Cancel();
    // The second gives a wrongly closing dialog time to leave, so that finding it afterwards means
    // something.
    RunFor(1s);
    EXPECT_THAT(Panels(), ElementsAre(SkinReward));
    EXPECT_FALSE(GameArchive::Instance().ShopConfig().IsBallUnlock(5));
    EXPECT_THAT(Sent("get_new_skin"), IsEmpty());

    Press("claim");
    Ads().Reward();
    ASSERT_TRUE(BoardGetsReady());
    EXPECT_THAT(Ads().scenes, ElementsAre("skin", "skin"));
    EXPECT_THAT(Sent("get_new_skin"), ElementsAre("type='ball' number='5' from='reward' is_ad='true'"));
}

}  // namespace
}  // namespace vialto::test
