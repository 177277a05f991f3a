/*
 * Checks when a banner is visible, how its loading is retried, what a refresh changes and which
 * width is requested. Visibility changes go into the same list as the results of interstitials, so
 * one comparison covers the order of both. The tests script the units, run time forward and then
 * look at that list, the events and the journal of loads.
 */
#include "mediation/loaders/banner_loader.hpp"

#include "loader_test.hpp"
#include "mediation/api/zenit_mediation.hpp"
#include "mediation/core/device_recognizer.hpp"
#include "mediation/core/mediation.hpp"
#include "support/ui_robot.hpp"

namespace vialto::test {
namespace {

using admux::AdPosition;

class BannerLoaderTest : public LoaderTest {
protected:
    admux::BannerLoader banner{"banner", AdPosition::Bottom};
    // Declared after the banner because members are initialised in that order, and this one
    // subscribes to an event of the banner.
    Subscription watching =
        banner.OnBannerVisibilityChanged.Subscribe([this](bool shown) { results.push_back(shown ? "on" : "off"); });
};

TEST_F(BannerLoaderTest, ShowsWhenLoadedAndWantedAndNotCovered) {
    Start();
    banner.HideBanner();
    banner.ShowBanner("home");
    EXPECT_THAT(results, IsEmpty());
    Fill(banner);
    EXPECT_TRUE(CanPress("ad_banner"));

    InterstitialLoader interstitial("inter", false);
    for (const bool hideMeanwhile : {false, true}) {
        Fill(interstitial);
        interstitial.Trigger("win", Note());
        if (hideMeanwhile) banner.HideBanner();
        Press("close");
        RunFor(1s);
    }
    // The banner appears once filled, and each interstitial covers it. After the first close it
    // returns before the result is given; after the second it stays away, because it was hidden
    // meanwhile.
    EXPECT_THAT(results, ElementsAre("on", "off", "on", "Success", "off", "Success"));
    EXPECT_FALSE(CanPress("ad_banner"));
    // The return after the interstitial is a second show, but not a second impression or payment.
    EXPECT_EQ(EventNames("banner_ad_"),
              "banner_ad_request banner_ad_show banner_ad_impression banner_ad_paid banner_ad_show");
}

TEST_F(BannerLoaderTest, RetriesInOneLoopUntilItHasABanner) {
    ScriptUnits(R"({"*": {"load": "fail", "delay": 0}})");
    Start();
    banner.Load("open_app");
    banner.Load("again");
    RunFor(130s);
    ScriptUnits(R"({"*": {"load": "fill"}})");
    RunFor(130s);
    banner.Load("after");
    // The pauses double from 2 s to 64 s and then stay there: 62 + 64 = 126 and 126 + 64 = 190.
    // The second call adds no loop of its own. The load at 190 s succeeds, so the call at 260 s
    // asks for nothing.
    EXPECT_THAT(LoadSeconds(), ElementsAre(0, 2, 6, 14, 30, 62, 126, 190));
    EXPECT_THAT(Events("banner_ad_failed"), IsEmpty());
}

TEST_F(BannerLoaderTest, ARefreshUpdatesTheBannerThatIsUp) {
    std::vector<int64_t> loaded;
    std::vector<int64_t> clicked;
    auto& library = admux::ZenitMediation::Instance();
    const auto onLoad =
        library.OnAdLoadedEvent().Subscribe([&](const auto& ad) { loaded.push_back(ad.adValue.value); });
    const auto onClick =
        library.OnAdClickedEvent().Subscribe([&](const auto& ad) { clicked.push_back(ad.adValue.value); });
    ScriptUnits(R"({"banner": {"price": 1, "refresh": 5}})");
    Start(Applovin);
    banner.ShowBanner("");
    Fill(banner);
    ScriptUnits(R"({"banner": {"price": 3}})");
    RunFor(6s);
    Press("ad_banner");
    RunFor(200ms);
    // The refresh comes after 5 s, within the 6 s run, and brings the new price of 3. The click
    // then reports that price, and the banner was never taken off screen for it.
    EXPECT_THAT(loaded, ElementsAre(1000, 3000));
    EXPECT_THAT(clicked, ElementsAre(3000));
    EXPECT_THAT(results, ElementsAre("on"));
}

TEST_F(BannerLoaderTest, TheSizeFollowsDeviceAndLoader) {
    struct Tablet final : admux::IDeviceRecognizer {
        bool IsPadDevice() const override { return true; }
    };
    Start();
    banner.Load("phone");
    // Swapped in after the first load, so that one still gets the phone width of 320. The next
    // banner gets 728, while the rectangle stays at 300 on a tablet too.
    admux::Mediation::Instance().SetDeviceRecognizer(std::make_shared<Tablet>());
    admux::BannerLoader onTablet("banner", AdPosition::Top);
    admux::MRecLoader rectangle("banner", AdPosition::Center);
    onTablet.Load("tablet");
    Fill(rectangle);
    std::vector<int> widths;
    for (const Json& load : Journal("ads", "load")) widths.push_back(load.at("width"));
    EXPECT_THAT(widths, ElementsAre(320, 728, 300));
}

}  // namespace
}  // namespace vialto::test
