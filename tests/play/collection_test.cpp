#include <gmock/gmock.h>

#include "support/level_test.hpp"

namespace vialto::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Of the bamboo tube, skin 3.
constexpr int kPrice = 300;
constexpr Seconds kFrame{1.0 / 60};

class Collection : public LevelTest {
protected:
    void OpenShopWith(int coins) {
        WriteProfile(3, coins);
        Launch();
        Tap("accept");
        Tap("shop");
    }
};

TEST_F(Collection, ExactlyThePriceBuysASkinThatIsStillWornAfterARelaunch) {
    OpenShopWith(kPrice);
    Tap("unlock_tube_3");
    Wait(1s);
    EXPECT_THAT(Seen()["texts"], Contains("0"));
    EXPECT_FALSE(HasButton("unlock_tube_3"));
    ASSERT_THAT(Events("get_new_skin"), SizeIs(1));
    EXPECT_EQ(Events("get_new_skin")[0]["is_ad"], "false");

    Relaunch();
    Tap("shop");
    Tap("tube_1");
    Wait(1s);
    EXPECT_THAT(Seen()["texts"], Contains("0"));
    EXPECT_FALSE(HasButton("unlock_tube_3"));
    ASSERT_THAT(Events("tube_change_success"), SizeIs(1));
    EXPECT_EQ(Events("tube_change_success")[0]["tube_before"], "3");
}

TEST_F(Collection, OneCoinLessIsRefused) {
    OpenShopWith(kPrice - 1);
    Tap("unlock_tube_3");
    WaitForPanel("GetCoin");
    Tap("close");
    WaitForButton("unlock_tube_3");
    EXPECT_THAT(Seen()["texts"], Contains("299"));
    EXPECT_THAT(Events("buy_click"), SizeIs(1));
    EXPECT_THAT(Events("get_new_skin"), IsEmpty());
}

TEST_F(Collection, TakesNoTapUntilItShowsAndThenBuysAsEver) {
    OpenShopWith(kPrice);
    WaitForButton("unlock_tube_3");
    // The page that the settings open the collection on is the same, and so is the button's place.
    const Json buy = FindButton("unlock_tube_3");
    Tap("close");
    Tap("settings");
    Tap("shop");
    // The settings still show, and the collection is being drawn unseen: a tap there must not buy what is not seen.
    Wait(2 * kFrame);
    ASSERT_TRUE(HasPanel("SkinShop_New")) << DumpJson(Seen());
    ASSERT_FALSE(HasButton("unlock_tube_3"));
    EXPECT_THAT(Seen()["arriving"], ElementsAre("SkinShop_New"));
    TapAt(buy);
    WaitForButton("tab_tube");
    Wait(1s);
    EXPECT_THAT(Events("get_new_skin"), IsEmpty());
    EXPECT_THAT(Events("buy_click"), IsEmpty());
    EXPECT_THAT(Seen()["texts"], Contains("300"));
    EXPECT_TRUE(HasButton("unlock_tube_3"));
    // Nor did it open anything of the settings below, which leave as the collection shows.
    EXPECT_THAT(Seen()["panels"], ElementsAre("Home", "SkinShop_New"));

    Tap("unlock_tube_3");
    Wait(1s);
    EXPECT_THAT(Events("get_new_skin"), SizeIs(1));
    EXPECT_THAT(Seen()["texts"], Contains("0"));
}

}  // namespace
}  // namespace vialto::test
