/*
 * Drives the ad loaders through scripted ad units and checks what they leave behind: the names,
 * order and parameters of the analytics events, and the stored record of an ad that was up when
 * the app ended. A typical test scripts the units, starts the library, fills and triggers a
 * loader, lets time pass and reads the events back. A script has to be in place before the load or
 * show that it shapes. The bid estimate is also called directly, without the fixture.
 */
#include "loader_test.hpp"
#include "mediation/analytics/facebook_bid_estimate.hpp"
#include "mediation/api/zenit_mediation.hpp"
#include "mediation/loaders/fullscreen_ad_killed_helper.hpp"
#include "mediation/storage/ad_prefs.hpp"
#include "support/ui_robot.hpp"

namespace vialto::test {
namespace {

using admux::AdPrefs;
using admux::FullscreenAdKilledHelper;

// Both loaders are built with auto-load off, so the requests among the events come from a test's
// own calls.
class AdEventsTest : public LoaderTest {
protected:
    /// The parameter names of the `index`th event of that name, up to the three that end every ad event.
    std::string Keys(std::string_view name, size_t index = 0) const {
        const Json event = Events(name).at(index);
        std::vector<std::string> keys;
        for (const auto& item : event.items()) keys.push_back(item.key());
        // The keys are joined in the order in which the event lists them, so a test pins their
        // order as well as their names. The search text begins with a space: if app_id is absent
        // or comes first, find gives npos and substr throws, which fails the test.
        const std::string all = Join(keys, " ");
        const size_t tail = all.find(" app_id");
        EXPECT_EQ(all.substr(tail), " app_id sdk_vcode sdk_vname");
        return all.substr(0, tail);
    }

    InterstitialLoader interstitial{"inter", false};
    RewardLoader reward{"reward", false};
};

TEST_F(AdEventsTest, FollowAnInterstitialFromRequestToClose) {
    ScriptUnits(R"({"inter": {"price": 6.5, "network_name": "Pangle"}})");
    Start(Applovin);
    // This trigger meets an empty cache, so its event precedes the first request and has no unit
    // or network parameters. The second trigger takes a cached ad and has both.
    interstitial.Trigger("early", Note());
    Fill(interstitial);
    interstitial.GetLocalExtraParams().LevelId(7);
    interstitial.Trigger("win", Note());
    interstitial.GetLocalExtraParams().LevelId(8);
    Press("ad_click");
    Press("close");
    RunFor(1s);

    EXPECT_EQ(EventNames("interstitial_ad_"),
              "interstitial_ad_trigger interstitial_ad_request interstitial_ad_fill interstitial_ad_trigger "
              "interstitial_ad_show interstitial_ad_impression interstitial_ad_paid interstitial_ad_click "
              "interstitial_ad_closed");
    EXPECT_EQ(EventNames("bi_ad_"), "");
    const std::string request = " request_key placement_id load_method";
    const std::string unit = " unit_id platform step";
    const std::string network = " network_id network_name network_placement";
    EXPECT_EQ(Keys("interstitial_ad_trigger"), "cache requesting impression_scene placement_id");
    EXPECT_EQ(Keys("interstitial_ad_request"), "request_scene cache" + request);
    EXPECT_EQ(Keys("interstitial_ad_fill"), "request_scene request_time" + request + unit);
    EXPECT_EQ(Keys("interstitial_ad_trigger", 1),
              "cache requesting impression_scene request_key placement_id ad_storage_time last_req_time "
              "last_trigger_time levelid" +
                  unit + " load_method" + network);
    EXPECT_EQ(Keys("interstitial_ad_impression"),
              "impression_scene ad_storage_time" + request + unit + network + " levelid");
    EXPECT_EQ(Keys("interstitial_ad_paid"),
              "impression_scene revenue currency" + network + request + unit + " levelid");

    EXPECT_EQ(Events("interstitial_ad_trigger")[1]["cache"], "1_0") << "counted with the ad that it took";
    const Json paid = Events("interstitial_ad_paid")[0];
    // Revenue is counted in thousandths of the scripted price: 6.5 becomes 6500.
    EXPECT_EQ(paid["revenue"], 6500);
    EXPECT_EQ(paid["network_name"], "Pangle");
    EXPECT_EQ(paid["platform"], 50027);
    EXPECT_EQ(paid["levelid"], 7) << "the context as it was at the trigger";
}

TEST_F(AdEventsTest, TellHowARewardedAdEnded) {
    Start();
    // Four endings in turn: closed after 1 s without a reward, rewarded after 0.5 s, failed to
    // show, failed to load. The first two give the two over events below, and the failures each
    // give an event of their own.
    for (const char* script : {R"({"*": {"close_after": 1}})", R"({"*": {"reward_after": 0.5}})",
                               R"({"*": {"show": "fail"}})", R"({"*": {"load": "fail"}})"}) {
        ScriptUnits(script);
        Fill(reward);
        reward.Trigger("undo", Note());
        RunFor(2s);
    }
    const std::vector<Json> over = Events("reward_ad_over");
    ASSERT_THAT(over, SizeIs(2));
    EXPECT_EQ(over[0]["rewarded"], "False");
    EXPECT_EQ(over[1]["rewarded"], "True");
    // A rewarded ad reports its end as over, where an interstitial reports closed.
    EXPECT_THAT(Events("reward_ad_closed"), IsEmpty());
    EXPECT_EQ(Events("reward_ad_display_faile").at(0)["error_massage"], "0_Show failed");
    EXPECT_EQ(Events("reward_ad_failed").at(0)["error_massage"], "30000_ByAllPlatformFailed");
}

TEST_F(AdEventsTest, AFacebookAdUnderCsLevelsPaysAnEstimateAndNeverItsBid) {
    std::vector<int64_t> paid;
    const auto listening = admux::ZenitMediation::Instance().OnAdRevenuePaidEvent().Subscribe(
        [&](const admux::AdInfo& ad) { paid.push_back(ad.adValue.value); });
    // Both AdMob units fail, so the Facebook unit is the one left to show. They still matter as
    // its price neighbours, from which the estimate is made.
    ScriptUnits(R"({"admob": {"load": "fail"}, "bid": {"price": 1.5}})");
    StartLibrary({AdPlacement("inter", AdFormat::Interstitial,
                              {AdUnit(Admob, "high", 2), AdUnit(Admob, "low", 1), AdUnit(Facebook, "bid")},
                              admux::ConcurrentMode::CsV10)});
    interstitial.Load("open_app");
    RunFor(12s);
    interstitial.Trigger("win", Note());
    Press("ad_click");
    RunFor(200ms);

    // On the scale of thousandths the bid of 1.5 would read 1500. The listener gets the estimate
    // 1375 instead, and the paid event carries -1.
    EXPECT_THAT(paid, ElementsAre(1375));
    EXPECT_EQ(Events("interstitial_ad_paid").at(0)["revenue"], -1);
    for (const char* name : {"bi_ad_impression", "bi_ad_click"}) {
        EXPECT_EQ(Events(name).at(0)["value_higher"], "high");
        EXPECT_EQ(Events(name).at(0)["value_lower"], "low");
    }
}

// A neighbour of -1 counts as absent. With only a higher one the estimate is half of it, 4 giving
// 2. With none it is the configured 7, and a lower price of 0 also leads to 7 although the higher
// one is known.
TEST(FacebookBidEstimateTest, FallsBackOnOneNeighbourOrOnTheConfiguredPrice) {
    const auto estimate = [](double higher, double lower) {
        return admux::FacebookBidEstimate::Estimate({"higher", higher, "lower", lower}, 7);
    };
    EXPECT_EQ(estimate(4, -1), 2);
    EXPECT_EQ(estimate(-1, 2), 4.25);
    EXPECT_EQ(estimate(-1, -1), 7);
    EXPECT_EQ(estimate(4, 0), 7);
}

// Minimising the app while an ad is up stores a record, and the next launch reports it. Coming
// back first voids the record, so the first launch here reports nothing.
TEST_F(AdEventsTest, AnAdCountsAsKilledOnlyIfTheAppNeverCameBackToIt) {
    Start();
    Fill(reward);
    ThePhone().lifeCycle.SetMinimised(true);
    EXPECT_EQ(AdPrefs::FullscreenAdKilledInfo(), "") << "no ad is up";
    ThePhone().lifeCycle.SetMinimised(false);

    reward.Trigger("undo", Note());
    RunFor(2s);
    ThePhone().lifeCycle.SetMinimised(true);
    ThePhone().lifeCycle.SetMinimised(false);
    FullscreenAdKilledHelper::OnApplicationLaunch();
    EXPECT_THAT(Events("lib_fullscreen_ad_killed"), IsEmpty());

    RunFor(1s);
    ThePhone().lifeCycle.SetMinimised(true);
    FullscreenAdKilledHelper::OnApplicationLaunch();
    // The second launch checks that the first one used the record up: one event is expected in
    // all.
    FullscreenAdKilledHelper::OnApplicationLaunch();
    // The ad has been up for 2 s and then 1 s, hence 3000. No time is run after the minimising, so
    // the clock still shows the moment that the record holds.
    Json expected{{"ad_format", 2}, {"killed_timestamp", Clock::UnixMilliseconds()}, {"time_to_killed", 3000}};
    // The record also carries the parameters of the show event, so the report names the ad that
    // was up.
    expected.update(Events("reward_ad_show").at(0));
    EXPECT_THAT(Events("lib_fullscreen_ad_killed"), ElementsAre(expected));
}

TEST_F(AdEventsTest, ADamagedRecordOfAKilledAdIsDropped) {
    // The JSON breaks off after the colon. It is stored before the library starts, because the
    // start is what reads it.
    AdPrefs::SetFullscreenAdKilledInfo(R"({"ad_format": )");
    StartLibrary();
    EXPECT_THAT(Events("lib_fullscreen_ad_killed"), IsEmpty());
    // The record is cleared as well as ignored, so later launches don't meet it again.
    EXPECT_EQ(AdPrefs::FullscreenAdKilledInfo(), "");
}

}  // namespace
}  // namespace vialto::test
