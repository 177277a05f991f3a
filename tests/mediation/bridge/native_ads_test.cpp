// The client bridge and the stand-in plug-in behind it. Every callback crosses from the plug-in's thread.
#include <gmock/gmock.h>

#include <thread>

#include "desktop/ad_plugin/desktop_ad_plugin.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/frame_loop.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "mediation/bridge/android_ad_client_bridge.hpp"
#include "mediation/bridge/plugin_manager_helper.hpp"
#include "support/frames.hpp"
#include "support/mediation_test.hpp"
#include "support/recording_ad_client.hpp"
#include "support/ui_robot.hpp"

namespace vialto::admux {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

// Members are destroyed in reverse order, so the bridge goes before the ear it reports to. The
// optional lets a test drop the bridge alone and still read what the ear heard.
struct Client {
    Client(Platform network, AdFormat format) : ear(network, format) { bridge.emplace(ear); }

    RecordingAdClient ear;
    std::optional<AndroidAdClientBridge> bridge;
};

/// Writes the app's life cycle into a story.
class LifeCycleWitness final : public Component {
public:
    explicit LifeCycleWitness(std::vector<std::string>& story) : _story(story) {}

private:
    void OnPause(bool paused) override { _story.emplace_back(paused ? "pause" : "resume"); }
    void OnFocus(bool focused) override { _story.emplace_back(focused ? "focus" : "blur"); }

    std::vector<std::string>& _story;
};

class NativeAdsThreadTest : public MediationTest {
protected:
    NativeAdsThreadTest() { BootFramework(); }

    // Reading the ear between load and show empties it, so a later Heard() holds the events of the
    // show alone. The 200 ms is enough for the impression or the refusal to arrive.
    static void LoadAndShow(Client& client) {
        client.bridge->LoadAd("unit");
        RunFor(1s);
        client.ear.Heard();
        client.bridge->Show("unit");
        RunFor(200ms);
    }
};

TEST_F(NativeAdsThreadTest, EachScriptEndsALoadItsOwnWay) {
    // Entries are layered: "dry" names no price, yet on Facebook it bids the 2.5 of "*". The "adx"
    // entry goes by network, which is why "plain" costs 7 there.
    ScriptUnits(R"({"*": {"price": 2.5}, "dry": {"load": "fail", "error_code": 204, "error_message": "Dry"},
        "mute": {"load": "silent"}, "slow": {"delay": 9}, "no_bid": {"bid": "fail"}, "adx": {"price": 7}})");
    const struct {
        Platform network;
        const char* unit;
        std::vector<std::string> heard;
        bool ready;
    } cases[] = {
        {Platform::Admob, "plain", {"loaded"}, true},
        {Platform::Adx, "plain", {"loaded 7"}, true},
        {Platform::Applovin, "dry", {"failed 204:Dry"}, false},
        {Platform::Applovin, "mute", {}, false},
        {Platform::Applovin, "slow", {}, false},
        {Platform::Facebook, "plain", {"bid 2.5", "loaded 2.5"}, true},
        {Platform::Facebook, "dry", {"bid 2.5", "failed 204:Dry"}, false},
        {Platform::Facebook, "no_bid", {"no bid 3:No fill", "failed 3:No fill"}, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(EnumName(expected.network) + " " + expected.unit);
        // A fresh client for each case keeps events of the previous one out of this ear. It is
        // destroyed at the end of the pass, even while "slow" still has its load pending.
        Client client(expected.network, AdFormat::Interstitial);
        client.bridge->LoadAd(expected.unit);
        RunFor(1s);
        EXPECT_EQ(client.ear.Heard(), expected.heard);
        EXPECT_EQ(client.bridge->IsReady(expected.unit), expected.ready);
    }
    // Counts what the loop left behind: the plug-in must have let go of every client, including
    // those whose load never answered.
    EXPECT_EQ(Plugin().ClientCount(), 0);

    ChangeDevice(R"({"online": false})");
    Client offline(Platform::Admob, AdFormat::Reward);
    offline.bridge->LoadAd("plain");
    RunFor(1s);
    EXPECT_THAT(offline.ear.Heard(), ElementsAre("failed 2:Network error"));
}

TEST_F(NativeAdsThreadTest, AnInterceptedBidWaitsForTheDecisionOnItsCreative) {
    Client client(Platform::Facebook, AdFormat::Reward);
    for (const char* unit : {"won", "lost"}) {
        client.bridge->SetInterceptAdCreativeRequest(unit, true);
        client.bridge->LoadAd(unit);
    }
    // Far longer than a load takes, so hearing two bids and no "loaded" shows that both units are
    // held back by the interception.
    RunFor(3s);
    EXPECT_THAT(client.ear.Heard(), ElementsAre("bid 2", "bid 2"));
    EXPECT_TRUE(client.bridge->IsInterceptAdCreativeRequest("won"));

    client.bridge->NotifyLoadAdCreative("won");
    client.bridge->NotifyWin("won");
    client.bridge->NotifyNotLoadAdCreative("lost");
    client.bridge->NotifyLoss("lost");
    RunFor(1s);
    // The refusal is heard first although "won" was decided first: it needs no load, while the
    // winner's creative still has to be fetched. Win and loss notices reach the plug-in separately
    // and are checked by unit below.
    EXPECT_THAT(client.ear.Heard(), ElementsAre("failed 0:The bid lost", "loaded 2"));
    EXPECT_THAT(Units("win"), ElementsAre("won"));
    EXPECT_THAT(Units("loss"), ElementsAre("lost"));
}

TEST_F(NativeAdsThreadTest, AUnitHoldsOneAdUntilItIsShown) {
    PluginManagerHelper::SetSampleSettings("ad_load_latency", true);
    ScriptUnits(R"({"unit": {"network_name": "Pangle", "close_after": 0.1}})");
    Client client(Platform::Applovin, AdFormat::Reward);
    // Loads the same unit again and returns the id of the ad the ear was last given, so equal ids
    // mean that the plug-in kept its ad.
    const auto loadId = [&] {
        client.bridge->LoadAd("unit");
        RunFor(1s);
        return client.ear.ad->Id();
    };
    const std::string first = loadId();
    // The id follows the network that filled the ad, here "Pangle", and not the Applovin client
    // that asked for it.
    EXPECT_EQ(client.ear.ad->GetNetworkId(Platform::Applovin), 50043);
    EXPECT_EQ(ParseJson(client.ear.ad->GetLoadLatency().value()).at(0)["latency"], 400);
    EXPECT_EQ(loadId(), first);

    client.bridge->SetExtraParameter("unit", "show_scene", "undo");
    client.bridge->Show("unit");
    // No frame runs between Show and this check: the unit stops being ready with the call itself.
    // The ad then closes by itself after 0.1 s, well within the second that loadId runs.
    EXPECT_FALSE(client.bridge->IsReady("unit"));
    EXPECT_NE(loadId(), first);
    // The scene set before Show comes back with the payment, as the placement name in its extras.
    EXPECT_EQ(ExtraParams::Parse(client.ear.paidExtras)->PlacementName(), "undo");
}

TEST_F(NativeAdsThreadTest, ACallbackAlreadyOnItsWayFindsNobodyOnceTheBridgeIsGone) {
    Client client(Platform::Adx, AdFormat::Interstitial);
    client.bridge->LoadAd("unit");
    // Stops at the first moment the plug-in reports the ad ready, while the load callback has yet
    // to reach the ear. Running on for a fixed time would deliver it and leave nothing to test.
    ASSERT_TRUE(RunUntil([&] { return client.bridge->IsReady("unit"); }));
    client.bridge.reset();
    RunFor(1s);
    EXPECT_THAT(client.ear.Heard(), IsEmpty());
    EXPECT_EQ(Plugin().AdCount(), 0);
}

TEST_F(NativeAdsThreadTest, ARewardedAdPausesTheAppAroundItsCallbacks) {
    Client client(Platform::Admob, AdFormat::Reward);
    client.bridge->LoadAd("unit");
    RunFor(1s);
    std::vector<std::string> story;
    // The witness and the ear write into one story, so the order of life cycle calls and ad
    // callbacks can be compared directly.
    SceneObject& witness = SceneObject::Create("Witness");
    witness.Add<LifeCycleWitness>(story);
    const Subscription hearing = client.ear.OnHeard.Subscribe([&](const std::string& what) { story.push_back(what); });

    client.bridge->Show("unit");
    RunFor(2500ms);
    EXPECT_TRUE(CanRead("Sample ad"));
    EXPECT_TRUE(CanRead("Reward in 3 s"));
    // Neither the window's focus nor time spent away counts while the ad is up.
    ThePhone().lifeCycle.SetWindowFocused(false);
    ThePhone().lifeCycle.SetMinimised(true);
    RunFor(10s);
    ThePhone().lifeCycle.SetMinimised(false);
    ThePhone().lifeCycle.SetWindowFocused(true);
    // The click is what dates the countdown: had the 10 s away counted, "reward" would stand
    // before "clicked" in the story.
    Press("ad_click");
    RunFor(3s);
    Press("close");
    RunFrames(3);

    // The app is paused before the first callback and resumed after the last. One "blur" and one
    // "pause" appear although the window lost focus and was minimised in between. A price of 2 is
    // paid as 2000 micros.
    EXPECT_THAT(story, ElementsAre("blur", "pause", "impression", "paid 2000 USD", "clicked", "reward", "closed",
                                   "resume", "focus"));
    EXPECT_FALSE(CanRead("Sample ad"));
    // The witness holds a reference to the local story, so it has to go before the test returns.
    witness.DestroyNow();
}

TEST_F(NativeAdsThreadTest, ARewardedAdClosedEarlyGivesNothingAndAnInterstitialMakesOneWait) {
    Client rewarded(Platform::Facebook, AdFormat::Reward);
    LoadAndShow(rewarded);
    Press("close");
    // Runs past the time a reward would need, to show that closing early cancels it and doesn't
    // merely delay it.
    RunFor(6s);
    EXPECT_THAT(rewarded.ear.Heard(), ElementsAre("impression", "closed"));

    Client interstitial(Platform::Admob, AdFormat::Interstitial);
    LoadAndShow(interstitial);
    // After 200 ms the interstitial has no usable close button, whereas the rewarded ad above
    // could be closed at that point. One more second is enough.
    EXPECT_FALSE(CanPress("close"));
    // The ad outlasts its client, and still gives the app back.
    interstitial.bridge.reset();
    RunFor(1s);
    Press("close");
    RunFrames(3);
    EXPECT_FALSE(FrameLoop::IsPaused());
}

TEST_F(NativeAdsThreadTest, ShowsThatGoWrong) {
    Client client(Platform::Admob, AdFormat::Interstitial);
    client.bridge->Show("unit");
    RunFor(200ms);
    EXPECT_THAT(client.ear.Heard(), ElementsAre("not shown 0:The ad is not ready"));

    ScriptUnits(R"({"unit": {"show": "fail"}})");
    LoadAndShow(client);
    EXPECT_THAT(client.ear.Heard(), ElementsAre("not shown 0:Show failed"));
    // A show that fails must not leave the app paused, since no close will follow to resume it.
    EXPECT_FALSE(FrameLoop::IsPaused());

    ScriptUnits(R"({"unit": {"show": "no_close", "close_after": 3}})");
    LoadAndShow(client);
    Client second(Platform::Adx, AdFormat::Reward);
    LoadAndShow(second);
    EXPECT_THAT(second.ear.Heard(), ElementsAre("not shown 0:Another ad is showing"));
    // By now 0.2 + 1.2 + 3 = 4.4 s have passed since the first show, beyond its close_after of 3.
    // The ad is gone without a "closed", and the app must have its focus back regardless.
    RunFor(3s);
    EXPECT_THAT(client.ear.Heard(), ElementsAre("impression", "paid 2000 USD"));
    EXPECT_TRUE(FrameLoop::IsFocused());
}

TEST_F(NativeAdsThreadTest, ABannerKeepsItsMarginAndRefreshesOnlyWhileSeen) {
    PluginManagerHelper::SetVerticalMargins(AdSize::Banner, 12, 32);
    ScriptUnits(R"({"unit": {"refresh": 2}})");
    Client client(Platform::Applovin, AdFormat::Banner);
    client.bridge->LoadAd("unit", AdSize::Banner, AdPosition::Bottom);
    RunFor(1s);
    EXPECT_FALSE(CanRead("Sample ad"));
    client.bridge->Show("unit");
    Press("ad_banner");
    RunFrames(2);
    EXPECT_THAT(client.ear.Heard(),
                ElementsAre("loaded 2", "impression", "paid 2000 USD", "clicked", "detail opened", "detail closed"));
    // The bounds count from the bottom edge, so a bottom banner starts at its lower margin of 32
    // dp. At 320 dpi a dp is 2 pixels, which would put min.y at 64.
    const Rect box = SceneObject::Root().GetInChildren<Button>()->Box().ScreenBounds();
    const float pixelsPerDp = Screen::Dpi() / 160;
    EXPECT_NEAR(box.min.y, 32 * pixelsPerDp, 1);
    EXPECT_NEAR(box.Width(), 320 * pixelsPerDp, 1);

    client.bridge->Hide("unit");
    // Two refresh periods fit into these 5 s, yet a hidden banner loads nothing and reports
    // nothing.
    RunFor(5s);
    EXPECT_FALSE(CanRead("Sample ad"));
    EXPECT_THAT(client.ear.Heard(), IsEmpty());
    client.bridge->Show("unit");
    // Long enough for one refresh of 2 s but not for two, hence a single load, impression and
    // payment.
    RunFor(2500ms);
    EXPECT_THAT(client.ear.Heard(), ElementsAre("loaded 2", "impression", "paid 2000 USD"));

    client.bridge->Destroy("unit");
    RunFrames();
    EXPECT_FALSE(CanRead("Sample ad"));
    EXPECT_EQ(Plugin().AdCount(), 0);
}

TEST_F(NativeAdsThreadTest, WhatTheBridgeRefuses) {
    EXPECT_THROW(Client(Platform::Admob, AdFormat::UnKnown), std::invalid_argument);

    Client client(Platform::Admob, AdFormat::Reward);
    EXPECT_TRUE(client.bridge->AdClientCreated());
    // The bridge refuses calls from another thread. The expectation sits inside the lambda because
    // an exception leaving a thread's function ends the process.
    std::jthread([&] { EXPECT_ANY_THROW(client.bridge->LoadAd("unit")); }).join();
    EXPECT_THAT(Units("load"), IsEmpty());

    ChangeDevice(R"({"faults": {"ads.create_client": {"mode": "fail"}}})");
    // A client the plug-in can't create doesn't make the constructor throw; the caller has to ask
    // AdClientCreated().
    EXPECT_FALSE(Client(Platform::Admob, AdFormat::Reward).bridge->AdClientCreated());
}

}  // namespace
}  // namespace vialto::admux
