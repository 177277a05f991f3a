/*
 * Earns chests, coins and skins by watching videos, and checks what is paid, shown and reported.
 * Each test first leaves the video too early, which brings a toast and no reward, and then watches
 * it long enough. Whatever the test, the teardown checks that the ads were not taken for the
 * player leaving the app or coming back.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "framework/archive/data_client.hpp"
#include "support/level_test.hpp"

namespace vialto::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// The screens that offer something for a video, with the ad library behind them.
class RewardedScreens : public LevelTest {
protected:
    // Runs after each test of the class. The override replaces the base's teardown, so it has to
    // call it itself.
    void TearDown() override {
        EXPECT_THAT(Events("app_quit"), IsEmpty()) << "an ad is not the player leaving";
        EXPECT_THAT(Events("app_open"), IsEmpty());
        LevelTest::TearDown();
    }

    /// Taps `button` and closes the ad after `time`.
    void Watch(const std::string& button, Seconds time) {
        Tap(button);
        // The ad's own button shows that the ad is up; `time` counts from there and not from the
        // tap.
        WaitForButton("ad_click");
        Wait(time);
        Tap("close");
    }

    /// Walks out of one ad, then sits through the next.
    void WatchAtTheSecondTry(const std::string& button) {
        Watch(button, 1s);
        WaitUntil("the toast", [this] { return Shows("Ads not ready"); });
        Watch(button, 6s);
    }
};

TEST_F(RewardedScreens, TheChestPaysDouble) {
    WriteProfile(3);
    // Appended after `WriteProfile`, so the rest of the profile stays, and before the launch,
    // which reads it. With seven levels counted, the next win is the eighth and brings the chest.
    std::ofstream(DataFolder() / "Preferences/key_user_config.prefs", std::ios::app | std::ios::binary)
        << nimbra::DataClient::ToBytes("key_chest_level_count", 7);
    Launch();
    ReachBoard();
    WinLevel();
    WatchAtTheSecondTry("claim_ad");
    WaitForButton("next");
    // Twice the chest's plain 100 coins, starting from a profile without any.
    EXPECT_THAT(Seen()["texts"], Contains("200"));
    EXPECT_EQ(Events("level_chest_reward_get").at(0)["coin_number"], 200);
    EXPECT_TRUE(HasButton("ad_banner"));
}

TEST_F(RewardedScreens, FreeCoinsPayForASkinEvenWhileTheyAreStillFlying) {
    WriteProfile(3, 150);
    Launch();
    // The first tap on the skin comes too early: it costs 300 coins and the profile has 150.
    for (const char* button : {"accept", "shop", "unlock_tube_3"}) Tap(button);
    WatchAtTheSecondTry("get_coins");
    // Tapped with no wait after the ad closes. The video adds 200, so 150 + 200 - 300 leaves the
    // 50 expected below.
    Tap("unlock_tube_3");
    Wait(3s);
    EXPECT_FALSE(HasButton("unlock_tube_3"));
    EXPECT_THAT(Seen()["texts"], Contains("50"));
    EXPECT_THAT(Events("add_coin_success"), SizeIs(1));
}

TEST_F(RewardedScreens, SkinsAreEarnedInTheShopAndFromAnOffer) {
    WriteProfile(31);
    Launch();
    for (const char* button : {"accept", "shop", "tab_theme"}) Tap(button);
    WatchAtTheSecondTry("unlock_theme_6");
    Tap("close");

    ReachBoard();
    WinLevel();
    // At each look it taps away whatever lies between the win and the offer, since ads and dialogs
    // may come in between.
    WaitUntil("the offer", [this] {
        for (const char* button : {"close", "next", "skip"}) {
            if (HasButton(button)) Tap(button);
        }
        return HasPanel("SkinReward");
    });
    WatchAtTheSecondTry("claim");
    WaitUntil("the board", [this] { return Seen()["state"] == "Waiting" && Seen()["panels"].empty(); });
    // A theme is reported at each request of its ad, the one given up included.
    EXPECT_THAT(FieldOf(Events("get_new_skin"), "from"), ElementsAre("shop", "shop", "reward"));
    EXPECT_THAT(FieldOf(Events("get_new_skin"), "is_ad"), ElementsAre("true", "true", "true"));
}

}  // namespace
}  // namespace vialto::test
