/*
 * Drives the skin shops and the prop dialog the way a player does, by pressing named buttons and
 * reading visible texts, then checks what was stored, which events were sent and which ads were
 * requested. Time moves when a test runs frames, and an ad ends when the test answers the pending
 * request with Ads().Cancel() or Ads().Reward(). The archive, the panel stack and the timer are
 * shared singletons, so the order of presses, answers and waits is part of each scenario.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/data/game_archive.hpp"
#include "game/shell/timer_controller.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/shop/buy_prop_dialog.hpp"
#include "game/ui/shop/shop_panel.hpp"
#include "game/ui/shop/skin_kind.hpp"
#include "support/frames.hpp"
#include "support/screen_test.hpp"
#include "support/ui_robot.hpp"

namespace vialto::test {
namespace {

using namespace game;
using enum PanelType;
using testing::ElementsAre;
using testing::IsEmpty;

ShopConfig& Skins() {
    return GameArchive::Instance().ShopConfig();
}

class ShopScreen : public ScreenTest {
protected:
    // Half a second of frames follows the press, so that tests start with the shop's tiles already
    // in place.
    void OpenShop(int level, int coins = 0) {
        ShowHome(level, coins);
        Press("shop");
        RunFor(500ms);
    }
};

// At level 12 the lock of tube 6 is met exactly, so the bound is inclusive: its label is gone,
// while a lock at level 45 still shows.
TEST_F(ShopScreen, ALevelLockOpensOnReachingItsLevel) {
    OpenShop(12);
    EXPECT_FALSE(CanRead("Lv. 12"));
    EXPECT_TRUE(CanRead("Lv. 45"));

    Press("tube_2");
    RunFor(400ms);
    EXPECT_TRUE(CanRead("Tube unavailable. Play and reach levels to unlock it!"));
    EXPECT_FALSE(Skins().IsBottleUnlock(2));

    // The tap both unlocks the tube and puts it on. No buy_click is sent, because reaching the
    // level is the whole price.
    Press("tube_6");
    EXPECT_TRUE(Skins().IsBottleUnlock(6));
    EXPECT_EQ(Skins().UsingBottleSkin(), 6);
    EXPECT_THAT(Sent("buy_click"), IsEmpty());
}

TEST_F(ShopScreen, ASkinForAnAdIsGainedOnTheRewardAndAThemeIsReportedAlreadyAtTheRequest) {
    OpenShop(40);
    struct Case {
        const SkinKind& kind;
        int index;
        bool reportedAtRequest;
    };
    // Each case is played twice, first with a cancelled ad and then with a rewarded one, because
    // the number of get_new_skin events depends on which of these moments reports the gain.
    for (const auto& [kind, index, reportedAtRequest] :
         {Case{kSkinKinds[0], 5, false}, Case{kSkinKinds[1], 6, true}, Case{kSkinKinds[2], 5, false}}) {
        SCOPED_TRACE(kind.name);
        const std::string unlock = fmt::format("unlock_{}_{}", kind.name, index);
        const std::string gain = fmt::format("type='{}' number='{}' from='shop' is_ad='true'", kind.name, index);
        // The parentheses select the constructor that takes a count and a value, giving one copy
        // of the event for a theme and an empty list for a tube or ball. Comparing whole lists
        // also catches duplicates.
        const std::vector<std::string> afterRequest(reportedAtRequest ? 1 : 0, gain);
        // Without this, events of the previous kind would be counted in the lists expected below.
        Analytics().events.clear();
        Press(fmt::format("tab_{}", kind.name));
        Press(unlock);
        EXPECT_EQ(Sent("get_new_skin"), afterRequest) << "while the ad plays";
        Ads().Cancel();
        EXPECT_FALSE(Skins().IsUnlock(kind.type, index));
        EXPECT_EQ(Sent("get_new_skin"), afterRequest) << "after the ad was cancelled";
        EXPECT_THAT(Sent("click_get_new_skin"),
                    ElementsAre(fmt::format("type='{}' is_ad='true' number='{}' form='shop'", kind.name, index)));

        Press(unlock);
        Ads().Reward();
        EXPECT_EQ(Skins().UsingSkin(kind.type), index);
        EXPECT_FALSE(CanPress(unlock));
        // A theme's two requests have each been reported; a tube's or ball's one reward.
        EXPECT_EQ(Sent("get_new_skin"), std::vector<std::string>(reportedAtRequest ? 2 : 1, gain));
    }
}

TEST_F(ShopScreen, PagesKeepOneSetOfTilesAndGiveBackEveryAtlas) {
    OpenShop(3);
    // The tab presses end on tab_tube, the page the shop opens with, so the names can be compared
    // with this first list. A tile created anew on each visit would make the list longer.
    const std::vector<std::string> buttons = ButtonNames();
    for (const char* tab : {"tab_ball", "tab_tube", "tab_ball", "tab_tube"}) Press(tab);
    RunFrames(5);
    EXPECT_EQ(ButtonNames(), buttons);

    // The last page's icons arrive after the shop has gone.
    UIManager::Instance()
        .AllPanelStack()
        .back()
        ->Object()
        .Find("SafeArea/Tabs/tab_theme")
        ->Get<Button>()
        ->Clicked.Raise();
    UIManager::Instance().Pop();
    RunFrames(5);
    for (const SkinKind& kind : kSkinKinds) EXPECT_EQ(Assets::HandleCount<SpriteAtlas>(kind.atlas), 0) << kind.atlas;
}

TEST_F(ShopScreen, TheBannerCoversNoTileInAnyWindow) {
    // A phone of 392.7 points across its short side: turned sideways, a point is more of the design height.
    constexpr float kShortSidePoints = 392.7f;
    constexpr float kBannerPoints = 60;
    OpenShop(40);
    // The pointer is fetched once and read again after each resize, which relies on the shop
    // moving this object rather than rebuilding it.
    const UiRect* pages = UIManager::Instance().AllPanelStack().back()->Object().Find("SafeArea/Pages")->Get<UiRect>();
    for (const Vec2 size : {Vec2(1280, 720), Vec2(1000, 750), Vec2(540, 960)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        // For 1280 x 720 this is 720 / 392.7, about 1.83 pixels a point, so the banner takes about
        // 110 pixels; for 540 x 960 it is about 1.38, or 82.5 pixels. The dpi below is derived
        // from the same ratio, with 160 dpi standing for one pixel a point, so that game and test
        // agree on the banner's size.
        const float pixelsPerPoint = std::min(size.x, size.y) / kShortSidePoints;
        Screen::Set({.size = size, .safeArea = {{0, 0}, size}, .dpi = pixelsPerPoint * 160});
        RunFrames(2);
        EXPECT_GE(pages->ScreenBounds().min.y, kBannerPoints * pixelsPerPoint);
        // Clearing the banner is not enough: pages squeezed into a thin strip would pass the check
        // above.
        EXPECT_GT(pages->ScreenBounds().Height(), size.y / 2);
    }
}

TEST_F(ShopScreen, FreeCoinsComeOnceACooldown) {
    OpenShop(3, 50);
    Press("tab_ball");
    // The 50 coins do not cover this ball, so the tap leads to the free coins dialog, as the
    // no_money_buy_skin event below confirms.
    Press("ball_4");
    Press("get_coins");
    // A cancelled ad must not start the cooldown, or the second press of get_coins could not ask
    // for another ad.
    Ads().Cancel();
    EXPECT_FALSE(TimerController::InGoldCollingDown());
    Press("get_coins");
    Ads().Reward();
    RunFor(3s);
    EXPECT_THAT(Panels(), ElementsAre(Home, SkinShop_New));
    // 50 coins at the start and 200 from the ad. By now the dialog has also closed by itself,
    // leaving the shop on top.
    EXPECT_TRUE(CanRead("250"));
    EXPECT_THAT(Sent("get_coins_popshow"), ElementsAre("type='ball' from='no_money_buy_skin' number='4'"));
    EXPECT_THAT(Sent("add_coin_success"), ElementsAre(testing::HasSubstr("page='ball' from='no_money_buy_skin'")));

    Press("coins");
    // This press falls within the cooldown, so the list of scenes stays at the two earlier
    // requests.
    Press("get_coins");
    EXPECT_THAT(Ads().scenes, ElementsAre("coin_pop", "coin_pop"));
    // The countdown has been running through the 3 s above, so 4:55 comes up within the 2 s
    // allowed here.
    EXPECT_TRUE(RunUntil([] { return CanRead("4:55"); }, 2s));
    // Ending the countdown brings the offer back but grants nothing: the balance at the end is
    // still 250.
    TimerController::EndCountdown();
    RunFrames(2);
    EXPECT_TRUE(CanRead("+200"));
    Press("close");
    EXPECT_EQ(Sent("get_coins_popshowclick").back(), "type='coin' from='coin_add' where='close' number='0'");
    EXPECT_EQ(PropSettings::GoldAmount(), 250);
}

TEST_F(ShopScreen, TheOlderShopSlidesItsPagesAndHasFreeCoinsOfItsOwn) {
    EnterLevel(3);
    auto& shop = Open(SkinShop, [](BasePanel& panel) { panel.As<ShopPanel>().Init(false, 0, -1); }).As<ShopPanel>();
    Press("tab_theme");
    // The pages slide, so the tube tiles stop being pressable only once the movement is over.
    RunFor(1s);
    EXPECT_FALSE(CanPress("tube_1"));
    EXPECT_TRUE(CanPress("theme_1"));

    shop.OnClickGoldButton();
    Ads().Reward();
    // A second click during the cooldown must request no ad, hence the single scene and 200 coins
    // rather than 400.
    shop.OnClickGoldButton();
    RunFor(500ms);
    EXPECT_THAT(Ads().scenes, ElementsAre("coin"));
    EXPECT_EQ(PropSettings::GoldAmount(), 200);
    EXPECT_TRUE(CanRead("4:59"));
}

TEST_F(ShopScreen, PropsAreSoldForCoinsOrAnAd) {
    EnterLevel(3, 150);
    const int tubes = PropSettings::TubeAmount();
    const auto open = [] { Open(BuyProp, [](BasePanel& p) { p.As<BuyPropDialog>().Init(PropType::Tube, 2, 100); }); };
    open();
    Press("buy");
    // Once the purchase is made the dialog takes no other answer while it leaves.
    EXPECT_FALSE(CanPress("close"));
    RunFor(1s);
    EXPECT_THAT(Panels(), IsEmpty());
    EXPECT_EQ(PropSettings::GoldAmount(), 50);
    EXPECT_THAT(Sent("add_item_pop_click"),
                ElementsAre(testing::MatchesRegex("activity_id=0 activity_name='classic' levelid='3' rank_lid=[0-9]+ "
                                                  "item_type=1 click_where='money_buy'")));

    open();
    // Only 50 coins are left against a price of 100, so the same button now opens the coins dialog
    // instead of buying.
    Press("buy");
    RunFor(500ms);
    EXPECT_THAT(Sent("get_coins_popshow"), ElementsAre("type='tube' from='no_money_buy_item' number='0'"));
    Press("close");
    Press("claim");
    // The repeated press comes while the first ad is still pending and must not queue another.
    // Three presses of claim therefore make two scenes, one cancelled and one rewarded.
    Press("claim");
    Ads().Cancel();
    Press("claim");
    Ads().Reward();
    RunFor(1s);
    EXPECT_THAT(Ads().scenes, ElementsAre("tube", "tube"));
    // Two tubes were bought and two came from the ad; the coins stay at 50 because the ad paid for
    // the second pair.
    EXPECT_EQ(PropSettings::TubeAmount(), tubes + 4);
    EXPECT_EQ(PropSettings::GoldAmount(), 50);
    EXPECT_THAT(Panels(), IsEmpty());
}

}  // namespace
}  // namespace vialto::test
