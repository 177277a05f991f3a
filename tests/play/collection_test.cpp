#include <gmock/gmock.h>

#include "support/level_test.hpp"

namespace vialto::test {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::SizeIs;

/// Of the bamboo tube, skin 3.
constexpr int kPrice = 300;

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

}  // namespace
}  // namespace vialto::test
