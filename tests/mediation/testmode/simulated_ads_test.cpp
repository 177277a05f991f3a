/*
 * Runs the simulated ads through load, show, click and close, and compares the events their
 * clients hear. Each client pairs a recording listener with a bridge, and the extras of its unit
 * script how long a step takes and whether it succeeds. Game time is advanced by hand, so the
 * checks look at which events fall into which stretch of time. Pages and banners are real scene
 * objects that the tests read and press by name.
 */
#include <gmock/gmock.h>

#include "engine/render/screen.hpp"
#include "mediation/bridge/plugin_manager_helper.hpp"
#include "mediation/core/request_parameter.hpp"
#include "mediation/testmode/ad_monitor_helper.hpp"
#include "mediation/testmode/ad_templates.hpp"
#include "mediation/testmode/banner_component.hpp"
#include "mediation/testmode/editor_ad_client_bridge.hpp"
#include "support/frames.hpp"
#include "support/mediation_test.hpp"
#include "support/recording_ad_client.hpp"
#include "support/ui_robot.hpp"

namespace vialto::admux {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

// Every step succeeds. The bid comes after 0.5 s and loading takes 1 s. The reported value is
// returnECpm, 2.5, and not the ecpm of 1, so a mix-up of the two shows in the event text.
constexpr MediumExtras kWorks{.ecpm = 1,
                              .biddingLoadTime = 0.5f,
                              .biddingMonitorSuccess = true,
                              .loadTime = 1,
                              .monitorSuccess = true,
                              .returnECpm = 2.5f,
                              .showSuccess = true};

// The pointer to member picks the flag to clear, so one function covers every step that can fail.
// Without(&MediumExtras::showSuccess), for example, loads normally and refuses to show.
constexpr MediumExtras Without(bool MediumExtras::* step) {
    MediumExtras extras = kWorks;
    extras.*step = false;
    return extras;
}

struct Client {
    Client(Platform network, AdFormat format, MediumExtras script = kWorks)
        : ear(network, format), bridge(BaseEditorAdClientBridge::Create(ear)) {
        // The unit's script has to reach the bridge before the first load, which looks it up by
        // the id "u".
        bridge->ConfigParams(RequestParameter(format, "", ""), AdParameter(nullptr, "u", {network, "", "u", script}));
    }

    // Reading the events also empties the list, so each call returns just what came since the last
    // one.
    std::vector<std::string> HeardWithin(Seconds time) {
        RunFor(time);
        return ear.Heard();
    }

    void LoadAndShow(AdPosition position = AdPosition::Bottom) {
        ear.Format() == AdFormat::Banner ? bridge->LoadAd("u", AdSize::Banner, position) : bridge->LoadAd("u");
        // Two seconds cover bid and load, and reading here drops their events, so the tests see
        // only what follows Show.
        HeardWithin(2s);
        bridge->Show("u");
    }

    // Declared before the bridge, which is created from it: members are built in this order and
    // destroyed in reverse, so the listener outlives the bridge.
    RecordingAdClient ear;
    std::unique_ptr<BaseEditorAdClientBridge> bridge;
};

class SimulatedAdsTest : public MediationTest {
protected:
    SimulatedAdsTest() {
        StartPhone("{}", Package::Debug);
        BootFramework();
        AdMonitorHelper::SetAdMonitorMode(AdMonitorMode::TemplateAd);
        AdTemplates::Register();
    }
};

TEST_F(SimulatedAdsTest, LoadsGoAsTheUnitsExtrasSay) {
    // "early" is what is heard in the first 900 ms, "late" in the 700 ms after that. Facebook bids
    // first, so a failed bid also ends its load. Admob has no bid step, and the same flag changes
    // nothing there.
    const struct {
        Platform network;
        MediumExtras script;
        std::vector<std::string> early;
        std::vector<std::string> late;
    } cases[] = {
        {Platform::Facebook, kWorks, {"bid 2.5"}, {"loaded 2.5"}},
        {Platform::Facebook,
         Without(&MediumExtras::biddingMonitorSuccess),
         {"no bid -1:Monitor biddingMonitorSuccess : false", "failed -1:Monitor biddingMonitorSuccess : false"},
         {}},
        {Platform::Admob, Without(&MediumExtras::biddingMonitorSuccess), {}, {"loaded"}},
        {Platform::Adx, Without(&MediumExtras::monitorSuccess), {}, {"failed -1:Monitor loadSuccess : false"}},
    };
    for (const auto& expected : cases) {
        Client client(expected.network, AdFormat::Interstitial, expected.script);
        client.bridge->LoadAd("u");
        EXPECT_EQ(client.HeardWithin(900ms), expected.early);
        EXPECT_FALSE(client.bridge->IsReady("u"));
        EXPECT_EQ(client.HeardWithin(700ms), expected.late);
    }
}

TEST_F(SimulatedAdsTest, AnInterceptedLoadEndsAfterItsBid) {
    Client client(Platform::Facebook, AdFormat::Reward);
    // Set before the load, this makes it stop after the bid until one of the Notify calls decides
    // how it goes on.
    client.bridge->SetInterceptAdCreativeRequest("u", true);
    client.bridge->LoadAd("u");
    EXPECT_THAT(client.HeardWithin(5s), ElementsAre("bid 2.5"));
    // The refusal reports a failure but does not rule out a later go-ahead, which still loads the
    // ad.
    client.bridge->NotifyNotLoadAdCreative("u");
    client.bridge->NotifyLoadAdCreative("u");
    EXPECT_THAT(client.HeardWithin(2s), ElementsAre("failed -1:Monitor NotifyNotLoadAdCreative", "loaded 2.5"));
    EXPECT_TRUE(client.bridge->IsReady("u"));
}

TEST_F(SimulatedAdsTest, ARewardedPageCountsToItsImpressionAndThenToPaymentAndReward) {
    Client client(Platform::Applovin, AdFormat::Reward);
    client.LoadAndShow();
    // Showing uses the ad up.
    EXPECT_FALSE(client.bridge->IsReady("u"));
    // Nothing is reported in the first 3.9 s, and the page then announces the impression for one
    // second later.
    EXPECT_THAT(client.HeardWithin(3900ms), IsEmpty());
    EXPECT_TRUE(CanRead("激励视频广告\n广告平台：Applovin\n广告单元：u"));
    EXPECT_TRUE(CanRead("1秒后回调展示记录"));
    EXPECT_THAT(client.HeardWithin(3s), ElementsAre("impression"));
    // An eCPM of 2.5 USD is paid for a thousand impressions, so one is worth 0.0025 USD, or 2500
    // millionths.
    EXPECT_THAT(client.HeardWithin(300ms), ElementsAre("paid 2500 USD", "reward"));
    EXPECT_TRUE(CanRead("点击右上角关闭"));
    Press("TriggerClickButton");
    Press("CloseButton");
    EXPECT_THAT(client.ear.Heard(), ElementsAre("clicked", "closed"));
    EXPECT_THAT(VisibleTexts(), IsEmpty());

    Client facebook(Platform::Facebook, AdFormat::Reward);
    facebook.LoadAndShow();
    // Facebook reports no payment, and its reward comes with the impression instead of about three
    // seconds later.
    EXPECT_THAT(facebook.HeardWithin(4200ms), ElementsAre("impression", "reward"));
}

TEST_F(SimulatedAdsTest, APageThatEndsEarlyReportsNothingMore) {
    Client client(Platform::Admob, AdFormat::Interstitial);
    client.LoadAndShow();
    Press("CloseButton");
    // Eight seconds exceed the whole count of a page, so a timer left running after the close
    // would be heard.
    EXPECT_THAT(client.HeardWithin(8s), ElementsAre("closed"));
    client.LoadAndShow();
    Press("TriggerFailToShowButton");
    EXPECT_THAT(client.HeardWithin(8s), ElementsAre("not shown -1:Monitor click fail to show"));

    Client refusing(Platform::Admob, AdFormat::Reward, Without(&MediumExtras::showSuccess));
    refusing.LoadAndShow();
    // The refusal is reported as soon as Show is called, without waiting and without a page.
    EXPECT_THAT(refusing.ear.Heard(), ElementsAre("not shown -1:Monitor showSuccess : false"));
    EXPECT_THAT(VisibleTexts(), IsEmpty());
}

TEST_F(SimulatedAdsTest, ABannerHasOneShowCycleHoweverOftenItIsShown) {
    // A refresh reports a load again before its impression and payment, which the first showing
    // does not, as LoadAndShow has dropped that load.
    const auto refresh = ElementsAre("loaded 2.5", "impression", "paid 2500 USD");
    Client client(Platform::Applovin, AdFormat::Banner);
    client.LoadAndShow();
    // The second Show must not start a second cycle, which would double the events below.
    client.bridge->Show("u");
    EXPECT_THAT(client.HeardWithin(9s), ElementsAre("impression", "paid 2500 USD"));
    // The refresh falls between 9 and 11 s after the first showing.
    EXPECT_THAT(client.HeardWithin(2s), refresh);

    client.bridge->Hide("u");
    client.bridge->Show("u");
    EXPECT_THAT(client.HeardWithin(9500ms), refresh);
    client.bridge->Hide("u");
    // A hidden banner stays silent for far longer than one cycle.
    EXPECT_THAT(client.HeardWithin(20s), IsEmpty());

    Client refusing(Platform::Admob, AdFormat::Banner, Without(&MediumExtras::showSuccess));
    // A banner that refuses to show throws instead of reporting an event as a page does.
    EXPECT_THROW(refusing.LoadAndShow(), std::logic_error);
}

TEST_F(SimulatedAdsTest, ABannerSharedByTwoUnitsFollowsTheOneShownLast) {
    Client client(Platform::Applovin, AdFormat::Banner);
    client.LoadAndShow(AdPosition::Bottom);
    MediumExtras dearer = kWorks;
    // A different value tells the units apart: 4 here becomes a payment of 4000, against 2500 for
    // the first.
    dearer.returnECpm = 4;
    client.bridge->ConfigParams(RequestParameter(AdFormat::Banner, "", ""),
                                AdParameter(nullptr, "v", {Platform::Applovin, "", "v", dearer}));
    client.bridge->LoadAd("v", AdSize::Banner, AdPosition::Top);
    client.HeardWithin(2s);

    client.bridge->Show("v");
    // One set of events, all with the value of the second unit: the first unit's cycle does not go
    // on beside it.
    EXPECT_THAT(client.HeardWithin(9s), ElementsAre("loaded 4", "impression", "paid 4000 USD"));
    EXPECT_LT(SceneObject::Root().GetInChildren<BannerComponent>()->Box().AnchoredPosition().y, 0)
        << "it hangs from the top edge";
    Press("BannerView");
    EXPECT_EQ(client.ear.clickedUnit, "v");
}

TEST_F(SimulatedAdsTest, ABannersDetailPageCannotBeClosedWhileItOpens) {
    Client client(Platform::Facebook, AdFormat::Banner);
    client.LoadAndShow();
    Press("BannerView");
    // The press has started the opening of the page, but its button does not respond yet.
    EXPECT_FALSE(CanPress("Button"));
    EXPECT_THAT(client.ear.Heard(), ElementsAre("impression", "clicked"));
    Press("Button");
    client.bridge->Destroy("u");
    EXPECT_THAT(client.ear.Heard(), ElementsAre("detail opened", "detail closed", "detail closed"));
    EXPECT_THAT(VisibleTexts(), IsEmpty());
}

TEST_F(SimulatedAdsTest, ABannerKeepsItsMarginsInEveryPosition) {
    Screen::Set({.dpi = 480});
    PluginManagerHelper::SetVerticalMargins(AdSize::Banner, 10, 30);
    // At 480 dpi one dp is 3 pixels, so the margins are 30 above and 90 below and the banner
    // measures 960 by 150. On a screen 1920 high the top position gives 1920 - 30 - 150 = 1740.
    // The centred one starts at 960 - 75 = 885 and moves up by the difference of the margins, 60,
    // to 945.
    for (const auto& [position, bottomEdge] :
         {std::pair(AdPosition::Top, 1740), std::pair(AdPosition::Center, 945), std::pair(AdPosition::Bottom, 90)}) {
        Client client(Platform::Admob, AdFormat::Banner);
        client.LoadAndShow(position);
        EXPECT_EQ(SceneObject::Root().GetInChildren<BannerComponent>()->Box().ScreenBounds(),
                  Rect::FromSize({60, bottomEdge}, {960, 150}));
    }
}

TEST_F(SimulatedAdsTest, AClientMayLetGoOfItsBridgeInsideAnyCallback) {
    for (const AdFormat format : {AdFormat::Banner, AdFormat::Reward}) {
        for (const char* last : {"bid 2.5", "loaded 2.5", "impression"}) {
            Client client(Platform::Facebook, format);
            // The subscription must stay in a named variable, or it would end at once. Its
            // callback destroys the bridge while the bridge is still inside the call that reports
            // the event.
            const Subscription ending = client.ear.OnHeard.Subscribe([&](const std::string& what) {
                if (what == last) client.bridge.reset();
            });
            format == AdFormat::Banner ? client.bridge->LoadAd("u", AdSize::Banner, {}) : client.bridge->LoadAd("u");
            RunFor(2s);
            // The bridge is already gone if the bid or the load was the chosen event.
            if (client.bridge) client.bridge->Show("u");
            // Nothing may follow the chosen event, not even the reward Facebook reports along with
            // an impression. The 11 s also cover a banner's refresh.
            EXPECT_EQ(client.HeardWithin(11s).back(), last);
            EXPECT_THAT(VisibleTexts(), IsEmpty());
        }
    }
}

}  // namespace
}  // namespace vialto::admux
