/*
 * Follows ads from the end of their load through the cache, the show and the release, and checks
 * that a load reports its result once whatever the networks do. Tests either use the fixture's
 * Load, which fills the cache, or open a MediationAdSession themselves. An ad keeps its whole load
 * alive, so a test has to let go of its ads before ExpectNothingLeft counts the sessions. The last
 * test covers the splitting of latency reports into events.
 */
#include "base/random.hpp"
#include "desktop/ad_plugin/desktop_ad_plugin.hpp"
#include "engine_test.hpp"
#include "mediation/analytics/load_latency_event_helper.hpp"
#include "mediation/api/abs_ad_loader.hpp"
#include "mediation/api/zenit_mediation.hpp"
#include "mediation/core/mediation_api_impl.hpp"
#include "mediation/engine/mediation_ad_session.hpp"

namespace vialto::test {
namespace {

using namespace admux;
using testing::ElementsAre;
using testing::IsEmpty;

class LoadedAds : public EngineTest {
protected:
    static std::shared_ptr<const TriggerData> Trigger(AdFormat format) {
        // A loader without behaviour of its own, there to supply the format and the placement.
        struct Loader : AbsAdLoader {
            explicit Loader(AdFormat adFormat) : AbsAdLoader(adFormat, kPlacement) {}
        };
        return std::make_shared<TriggerData>(Loader(format), "win");
    }

    static void ExpectNothingLeft() {
        // Releases may be put off to a frame, so two pass before the count.
        RunFrames(2);
        EXPECT_EQ(MediationAdSession::LiveCount(), 0);
    }
};

TEST_F(LoadedAds, AShowIsReportedAndThenLeavesNothingBehind) {
    // The extras of the payment are cut off in the middle; the revenue must be reported all the
    // same.
    ScriptUnits(R"({"max": {"price": 12, "close_after": 1, "paid_extras": "{broken"}})");
    Configure(ConcurrentMode::CsMax, {AdUnit(Applovin, "max")});
    std::vector<int64_t> revenue;
    const Subscription paid = ZenitMediation::Instance().OnAdRevenuePaidEvent().Subscribe(
        [&](const AdInfo& info) { revenue.push_back(info.adValue.value); });
    Load();

    // The holder may let go of the ad, and with it the whole load, inside the ad's own event.
    auto ad = Cache().TryGetAd();
    // Captures the pointer by reference, so the reset releases the test's own hold while the ad is
    // still raising the event.
    const Subscription closed = ad->OnAdClosedEvent().Subscribe([&] { ad.reset(); });
    ad->Show(Trigger(AdFormat::Interstitial));
    ASSERT_TRUE(RunUntil([&] { return !ad; }));

    // The price of 12 arrives multiplied by 1000.
    EXPECT_THAT(revenue, ElementsAre(12000));
    const Json impression = Events("adslog_imp").at(0);
    // The shared id ties the impression to the request that brought the ad.
    EXPECT_EQ(impression["request_id"], Events("adslog_request").at(0)["request_id"]);
    EXPECT_EQ(impression["scene"], "win");
    EXPECT_EQ(impression["upward"], 1);
    EXPECT_EQ(impression["filled_value"], 12);
    ExpectNothingLeft();
    EXPECT_EQ(Plugin().ClientCount(), 0);
}

TEST_F(LoadedAds, AnUnreadableAnswerFailsItsUnitAtOnce) {
    // Three kinds of damage: a fill with a cut-off payload, a failure with one, and a payload that
    // is valid JSON but empty.
    ScriptUnits(
        R"({"ad": {"payload": "{cut"}, "error": {"load": "fail", "payload": "[1"}, "anonymous": {"payload": "{}"}})");
    Configure(ConcurrentMode::Parallel, {AdUnit(Adx, "ad"), AdUnit(Admob, "error"), AdUnit(Applovin, "anonymous")},
              AdFormat::Reward);
    EXPECT_EQ(Load(), "30000");
    // The units fail on the answer itself instead of waiting for a time limit.
    EXPECT_LE(Elapsed(), 1);
    RunFor(1s);
    ASSERT_EQ(Events("adslog_error").size(), 3u);
    for (const Json& error : Events("adslog_error"))
        EXPECT_THAT(error["err_msg"].get<std::string>(), testing::StartsWith("-1_"));
}

TEST_F(LoadedAds, TheCacheFillsHandsOutTheBestAndForgetsTheExpired) {
    ScriptUnits(R"({"cheap": {"price": 1}, "dear": {"price": 7}})");
    Configure(ConcurrentMode::Parallel, {AdUnit(Adx, "cheap"), AdUnit(Admob, "unpriced"), AdUnit(Adx, "dear")});
    // Without a price of its own, an ad wins from an earlier place in the placement.
    EXPECT_EQ(Load(), "unpriced");
    EXPECT_EQ(Cache().GetCacheInfo(), "1_2");
    EXPECT_FALSE(Cache().IsReady());
    Load();
    EXPECT_TRUE(Cache().IsReady());

    std::vector<std::string> order;
    // Two loads of three units leave six ads if all fill. Five are taken and dropped at once, so a
    // "cheap" one remains to expire below.
    for (int i = 0; i < 5; ++i) order.push_back(Cache().TryGetAd()->AdParam().SdkUnitId());
    EXPECT_THAT(order, ElementsAre("unpriced", "unpriced", "dear", "dear", "cheap"));
    Time().Advance(30min);
    EXPECT_EQ(Cache().TryGetAd(), nullptr);
    ExpectNothingLeft();
    EXPECT_EQ(Plugin().AdCount(), 0);
}

TEST_F(LoadedAds, ABannerGoesOnReportingItsRefreshes) {
    ScriptUnits(R"({"max": {"refresh": 2}})");
    Configure(ConcurrentMode::BiddingNonBidding, {AdUnit(Applovin, "max")}, AdFormat::Banner);
    int rawLoads = 0;
    int impressions = 0;
    std::vector<std::shared_ptr<IBannerAd>> loaded;
    // The first callback runs for the first load and again for each refresh, the second just once,
    // when the banner is handed over.
    Mediation::Instance().LoadBanner(
        "game", kPlacement, AdSize::Banner, AdPosition::Bottom, [&](const auto&) { ++rawLoads; },
        [&](const auto& ad) { loaded.push_back(ad); }, [](const SessionResult&) {});
    RunFor(1s);
    const Subscription seen = loaded.at(0)->OnAdImpressionEvent().Subscribe([&] { ++impressions; });
    loaded[0]->Show(Trigger(AdFormat::Banner));
    RunFor(5s);
    // The first load and two refreshes, 2 seconds apart, within the 5 seconds after the show.
    EXPECT_EQ(rawLoads, 3);
    EXPECT_EQ(impressions, 3);
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_FALSE(loaded[0]->IsWinner());
}

TEST_F(LoadedAds, ALoadThatThrowsStillEndsOnce) {
    Configure(ConcurrentMode::BiddingNonBidding, {AdUnit(Admob, "banner")}, AdFormat::Banner);
    std::vector<int> errors;
    // A banner's request without a size can't be started.
    auto session =
        std::make_shared<MediationAdSession>(std::make_shared<RequestParameter>(AdFormat::Banner, "game", kPlacement));
    session->OnSessionCallback.Subscribe(
        *session, [&](const SessionResult& result) { errors.push_back(result.GetError()->GetCode()); });
    // Gives up the test's pointer: the session is held for the length of the call, and afterwards
    // it has to end and release itself.
    std::exchange(session, nullptr)->Open();
    RunFor(1s);
    EXPECT_THAT(errors, ElementsAre(30000));
    ExpectBoundaryExceptions(1);
    ExpectNothingLeft();
}

TEST_F(LoadedAds, WhateverTheNetworksDoEachLoadEndsOnceAndLeavesNothing) {
    const Platform networks[] = {Facebook, Facebook, Admob, Admob, Admob, Admob, Adx, Applovin, Applovin, Applovin};
    test::Units units;
    for (const Platform network : networks) {
        // Counts down from 'J' to 'A', so the ten units have different ids for the script to
        // address.
        const std::string id(1, static_cast<char>('J' - units.size()));
        units.push_back(AdUnit(network, id, static_cast<float>(Random::Range(0, 9))));
    }
    Configure(ConcurrentMode::Parallel, units, AdFormat::Interstitial, true);
    // Kept so that each round replaces the placement but not the global settings.
    const AdsGlobalConfig global = Mediation::Instance().ApiImpl().SessionAdsGlobalConfig();
    // The upper bound of Range is excluded, so 4 gives the indexes 0 to 3. "fill" is in twice and
    // comes up half the time.
    const auto outcome = [] { return std::array{"fill", "fill", "fail", "silent"}[Random::Range(0, 4)]; };
    const auto delay = [] { return std::array{0, 1, 5, 40, 700}[Random::Range(0, 5)]; };

    for (int round = 0; round < 96; ++round) {
        SCOPED_TRACE(round);
        const AdFormat format = std::array{AdFormat::Interstitial, AdFormat::Reward, AdFormat::Banner}[round % 3];
        // 3 formats and 8 modes have no common factor, so 24 rounds cover all their pairs and 96
        // rounds cover each pair four times.
        Mediation::Instance().ApiImpl().SetSessionData(
            {AdPlacement(kPlacement, format, units, EnumValues<ConcurrentMode>()[round % 8])}, global);
        Json script;
        for (const PlatformMedium& unit : units) {
            script[unit.placement_id] = {{"bid", outcome()},
                                         {"bid_delay", delay()},
                                         {"load", outcome()},
                                         {"delay", delay()},
                                         {"price", Random::Range(0, 20)}};
        }
        ScriptUnits(DumpJson(script));

        // Two at once, so that they share the single-ad clients; one of them is closed on the way.
        std::array<int, 2> results{};
        std::vector<AdPtr> held;
        // Weak, so that the test itself doesn't keep the session alive. After the loop it points
        // to the second one.
        std::weak_ptr<MediationAdSession> doomed;
        for (int& count : results) {
            const auto session = std::make_shared<MediationAdSession>(
                format == AdFormat::Banner
                    ? std::make_shared<BannerRequestParameter>("scene", kPlacement, AdPosition::Bottom, AdSize::Banner)
                    : std::make_shared<RequestParameter>(format, "scene", kPlacement));
            session->OnSingleLoadedEvent.Subscribe(*session, [&](const AdPtr& ad) { held.push_back(ad); });
            session->OnSessionCallback.Subscribe(*session, [&count](const SessionResult&) { ++count; });
            session->Open();
            doomed = session;
        }
        const int closeAt = Random::Range(0, 30);
        for (int step = 0; step < 80; ++step) {
            // The session may have ended by itself before its step comes; then there is nothing to
            // close.
            if (const auto session = doomed.lock(); session && step == closeAt) session->Close();
            // Eleven steps run without moving the clock, 14 steps of 3 seconds pass the delays up
            // to 40, and 55 steps of 100 seconds pass the delay of 700.
            if (step > 10) Time().Advance(step < 25 ? 3s : 100s);
            RunFrames(2);
        }
        // A closed session owes its one result too.
        EXPECT_THAT(results, ElementsAre(1, 1));
        // The ads would otherwise keep their sessions alive and spoil the count.
        held.clear();
        ExpectNothingLeft();
    }
    // The two that AppLovin's banners and rewarded ads share.
    EXPECT_EQ(Plugin().ClientCount(), 2);
}

TEST(LoadLatency, ComesInBatchesWithKeysThatAnalyticsAccepts) {
    Json report =
        Json::array({{{"network_name", "1Ad Net-X"}, {"placement_id", "p"}, {"latency", 12}, {"load_status", 1}},
                     {{"network_name", "  "}}});
    while (report.size() < 17) report.push_back({{"network_name", std::string(50, 'n')}});
    const LoadLatencyInfo info{"unit", AdFormat::Reward, "key_0"};

    const auto events = LoadLatencyEventHelper::TransformLatencyEvent(info, DumpJson(report));
    // 17 entries make a batch of 16 and one of 1. Three shared parameters are added to each, which
    // gives sizes of 19 and 4.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].size(), 19u);
    // A leading digit gets an "a" in front, blanks and hyphens go, and the entry's index is
    // appended. Placement, latency and status are joined into the value.
    EXPECT_EQ(events[0][0], nimbra::EventParameter("a1AdNetX_0", "p|12|1"));
    EXPECT_EQ(events[0][1], nimbra::EventParameter("empty_1", "||"));
    // The name of 50 letters is cut to 36, and the index runs on across batches, hence 16.
    EXPECT_EQ(
        events[1],
        (nimbra::EventParameters{
            {std::string(36, 'n') + "_16", "||"}, {"sdk_unit_id", "unit"}, {"request_id", "key_0"}, {"ad_format", 2}}));
    // Text that isn't an array of objects, or an array without entries, gives no events and
    // doesn't throw.
    for (const char* bad : {"", "{}", "[1]", "[]"})
        EXPECT_THAT(LoadLatencyEventHelper::TransformLatencyEvent(info, bad), IsEmpty());
}

}  // namespace
}  // namespace vialto::test
