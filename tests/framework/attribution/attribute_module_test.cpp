/*
 * Starts the attribution module on a simulated phone described by JSON and checks what it tells
 * the attribution SDKs and analytics. A test usually edits settings and the device, calls Begin or
 * Settle, and lets frames run with RunFor, since the SDKs start and answer over time. Calls then
 * reads the SDK calls from the journal, and Values reads the analytics events gathered by the
 * fixture's listener. The later tests follow a click id from the install referrer through an HTTP
 * lookup to the campaign it names.
 */
#include "framework/attribution/attribute_module.hpp"

#include <algorithm>

#include "framework/analysis/analysis_fixture.hpp"
#include "framework/analysis/analysis_setting.hpp"
#include "framework/archive/archives.hpp"
#include "framework/attribution/attribution_storage.hpp"
#include "framework/runtime/game_service_settings.hpp"
#include "platform/apps_flyer.hpp"
#include "platform/http.hpp"
#include "platform/services.hpp"
#include "support/loopback_server.hpp"

namespace vialto::nimbra {
namespace {

using namespace testing;
using test::FieldOf;
using test::RunFor;

class AttributionTest : public AnalysisFixture {
protected:
    /// No frame has run yet.
    AttributeModule& Begin(std::string_view device = "{}", test::Package package = test::Package::Store) {
        // The order matters: settings are edited before Launch and Init so that the modules start
        // with them, and the listener is attached before Init so that it catches the attribution
        // module's events from the start.
        StartPhone(device, package);
        GameServiceSettings::LoadSettings().Domain = platform::kPlaceholderDomain;
        // Both planted keys, like the push token used in a test below, end in "secret", so one
        // search of the journal or log finds a leak of any of them.
        Settings().AdjustSetting.AppToken = "adjustsecret";
        Settings().AppsFlyerSetting.DevKey = "flyersecret";
        Launch();
        _listener = _module->OnSendEvent().Subscribe([this](const EventInfo& event) { _events.push_back(event); });
        auto& module = GameContext::Register<AttributeModule>();
        module.Init();
        return module;
    }

    AttributeModule& Settle(std::string_view device = "{}", test::Package package = test::Package::Store) {
        AttributeModule& module = Begin(device, package);
        RunFor(3s);
        return module;
    }

    static AnalysisSetting& Settings() { return AnalysisSetting::LoadSettings(); }

    /// One parameter of each analytics event of that name; "-" where it is missing.
    std::vector<std::string> Values(std::string_view name, std::string_view key) const {
        std::vector<std::string> values;
        for (const EventInfo& event : _events) {
            if (event.eventName != name) continue;
            // A missing parameter gives "-", which keeps it apart from one sent as the text
            // "null".
            const auto found = std::ranges::find(event.parameters, key, &EventParameter::key);
            values.push_back(found == event.parameters.end() ? "-" : found->ValueText());
        }
        return values;
    }

    /// The fields of each such call, as JSON text.
    std::vector<std::string> Calls(std::string_view service, std::string_view call) const {
        std::vector<std::string> calls;
        for (Json line : Journal(service, call)) {
            // The time varies, and service and call are already fixed by the arguments. The rest
            // is compared as text, so field order counts too.
            for (const char* common : {"time", "service", "call"}) line.erase(common);
            calls.push_back(DumpJson(line));
        }
        return calls;
    }

private:
    std::vector<EventInfo> _events;
    // Declared after _events so that it is destroyed first, as its callback appends to that
    // vector.
    Subscription _listener;
};

TEST_F(AttributionTest, TheSdksStartWithTheirKeysAndIdsAndTheJournalHidesTheKeys) {
    Settings().AdjustSetting.AdjustLogLevel = AdjustLogLevel::Suppress;
    Settle(R"({"system": {"device_id": "phone1"}, "push": {"token": "pushsecret"}})");

    // The session parameter comes before start, while the push token follows it.
    EXPECT_THAT(FieldOf(Journal("adjust"), "call"), ElementsAre("session_parameter", "start", "device_token"));
    EXPECT_THAT(Calls("adjust", "start"),
                ElementsAre(R"({"app_token":"********","environment":"sandbox","log_level":7,"allow_suppress":true,)"
                            R"("send_in_background":true,"event_buffering":false,"launch_deferred_deep_link":true,)"
                            R"("external_device_id":"phone1"})"));
    EXPECT_THAT(FieldOf(Journal("appsflyer"), "call"),
                ElementsAre("init", "debug", "customer_user_id", "start", "additional_data"));
    EXPECT_EQ(Journal("appsflyer", "debug").at(0)["value"], false);
    EXPECT_THAT(FieldOf(Journal("install_referrer", "meta"), "app_id"), ElementsAre("100000000000001"));
    EXPECT_THAT(DumpJson(Journal()), Not(HasSubstr("secret")));
    EXPECT_EQ(Logged("secret"), 0);
}

TEST_F(AttributionTest, AnErrorInTheModulesOwnStartEndsInFailureAndLeavesNoCallWaiting) {
    AttributeModule& module = Begin();
    // With its archive open as another type, the stored campaigns cannot be read.
    const auto clash = Archives::GetJsonArchive<std::vector<int>>("N_ANALYSIS_CAMPAIGN");
    test::ExpectBoundaryExceptions(1);  // Analytics keeps its ids in the same archive.
    int released = 0;
    // OnTrackEvent fires when an event is released. The early one is held while the start is
    // pending (0), let go once it has failed (1), and later ones pass straight through (2).
    const Subscription listener = module.OnTrackEvent.Subscribe([&](const EventToken&) { ++released; });
    module.TrackEvent("t0", "early");
    EXPECT_EQ(released, 0);
    RunFor(1s);

    EXPECT_EQ(module.CurrentStatus(), Status::InitializeFailed);
    EXPECT_EQ(released, 1);
    module.TrackEvent("t1", "late");
    RunFor(1s);
    EXPECT_EQ(released, 2);
    EXPECT_THAT(Journal("adjust"), IsEmpty());
    EXPECT_THAT(Journal("appsflyer"), IsEmpty());
}

TEST_F(AttributionTest, TrackedEventsReachTheSdksThatHaveStartedByThen) {
    // The delayed instance id holds back Adjust but not AppsFlyer, so "early" is released while
    // AppsFlyer alone has started, and Adjust does not get it.
    AttributeModule& module = Begin(R"({"faults": {"firebase.instance_id": {"delay": 1}}})");
    module.TrackEvent("t0", "early");
    RunFor(3s);
    // TrackEvent takes the token first, TrackRevenue the name. An empty token keeps an event from
    // both SDKs; an empty name keeps it from AppsFlyer, while Adjust still gets t1.
    module.TrackEvent("", "no_token");
    module.TrackEvent("t1", "");
    module.TrackRevenue("no_token", "", 1, "USD");
    // Adjust gets the amount as a number, AppsFlyer as text with six significant digits: 1.234567
    // becomes "1.23457" and 10 stays "10".
    module.TrackRevenue("value", "t2", 1.234567, "USD");
    module.TrackRevenue("round", "t3", 10, "EUR");

    EXPECT_THAT(Calls("adjust", "event"),
                ElementsAre(R"({"name":"t1"})", R"({"name":"t2","revenue":1.234567,"currency":"USD"})", _));
    EXPECT_THAT(Calls("appsflyer", "event"),
                ElementsAre(R"({"name":"early","params":{}})",
                            R"({"name":"value","params":{"af_currency":"USD","af_revenue":"1.23457"}})",
                            R"({"name":"round","params":{"af_currency":"EUR","af_revenue":"10"}})"));
}

TEST_F(AttributionTest, AdRevenueGoesToAllThreeAndAnUnknownMediationOnlyToFacebook) {
    AttributeModule& module = Settle();
    AdvertisingContext paid;
    paid.Source = MediationNetworkType::TradPlus;
    paid.RevenueAmount = 0.0123;
    paid.RevenueCurrency = "USD";
    paid.RevenueNetworkName = "net";
    paid.RevenueUnit = "u";
    paid.Placement = "p";
    paid.AdType = "banner";
    module.TrackAdRevenue(paid);
    module.TrackAdRevenue(IAdRevenue(static_cast<const IAdRevenue&>(paid)));  // the same, without its context
    // Adjust and AppsFlyer each need their own value for the network and throw for 9, hence two
    // expected exceptions and two calls each. Facebook is sent no network and so records three.
    paid.Source = MediationNetworkType{9};
    test::ExpectBoundaryExceptions(2);
    module.TrackAdRevenue(paid);

    EXPECT_THAT(Calls("adjust", "ad_revenue"),
                ElementsAre(R"({"source":"tradplus_sdk","revenue":0.0123,"currency":"USD","network":"net",)"
                            R"("unit":"u","placement":"p"})",
                            _));
    EXPECT_THAT(Calls("appsflyer", "ad_revenue"),
                ElementsAre(R"({"network":"net","mediation":8,"currency":"USD","revenue":0.0123,)"
                            R"("params":{"ad_unit":"u","placement":"p","ad_type":"banner"}})",
                            EndsWith(R"("placement":"p"}})")));
    EXPECT_THAT(
        Calls("facebook", "event"),
        testing::Contains(R"({"name":"AdImpression","params":{"fb_currency":"USD"},"value_to_sum":0.0123})").Times(3));
}

TEST_F(AttributionTest, TheCampaignOfTheHighestPlatformWinsAndOnlyChangesAreReported) {
    // AppsFlyer answers first with flyer, Facebook after 1 s with spring sale (the + is a space),
    // Adjust after 2 s with late. Facebook outranks both, so flyer and spring sale are reported,
    // while late is merely stored.
    AttributeModule& module = Begin(R"({
        "appsflyer": {"conversion_data": {"campaign": "flyer", "af_cpi": 0.5, "agency": null}},
        "facebook": {"deferred_link": "analysis://authority?campaign=spring+sale&ad=b1&ad=b2"},
        "adjust": {"attribution": {"network": "net", "campaign": "late"}},
        "faults": {"facebook.deferred_link": {"delay": 1}, "adjust.attribution": {"delay": 2}}})");
    EXPECT_EQ(AttributeModule::GetUserSource(0s).Result(), UserSource::Unknown);
    EXPECT_EQ(test::Finish(AttributeModule::GetUserSource(0.2s)), UserSource::Unknown);
    // The 60 s wait ends once a campaign is known, within the 1 s allowed to Finish; the shorter
    // waits above run out first and give Unknown.
    EXPECT_EQ(test::Finish(AttributeModule::GetUserSource(60s), 1s), UserSource::Campaign);
    RunFor(3s);

    EXPECT_EQ(module.GetCampaignDirectly(), "spring sale");
    EXPECT_THAT(Values("lib_campaign_check", "campaign"), ElementsAre("flyer", "spring sale"));
    EXPECT_THAT(Values("lib_campaign_user", "campaign"), ElementsAre("flyer"));
    EXPECT_EQ(AttributionStorage::GetCampaign(AttributionPlatform::Adjust), "late");
    EXPECT_THAT(Values("appsflyer_deeplink", "af_cpi"), ElementsAre("0.5"));
    EXPECT_THAT(Values("appsflyer_deeplink", "agency"), ElementsAre("null"));
    // Repeated query keys are joined with a comma, and a key the link lacks, such as adset, is
    // sent as the text "null".
    EXPECT_THAT(Values("trafficsource", "ad"), ElementsAre("b1,b2"));
    EXPECT_THAT(Values("trafficsource", "adset"), ElementsAre("null"));
    EXPECT_THAT(Values("adjust_deeplink", "creative"), ElementsAre("null"));
}

TEST_F(AttributionTest, StoredCampaignsAreRankedBeforeAnyServiceReports) {
    // Written before the phone starts, as if left by an earlier session. Firebase outranks
    // AppsFlyer, so google is the campaign checked.
    AttributionStorage::SetCampaign(AttributionPlatform::AppsFlyer, "flyer");
    AttributionStorage::SetCampaign(AttributionPlatform::Firebase, "google");
    Settle(R"({"install_referrer": {"deep_link_campaign": "newer"}})");

    EXPECT_THAT(Values("lib_campaign_check", "campaign"), ElementsAre("google"));
    // The fresh answer is reported as a deep link but causes no second campaign check.
    EXPECT_THAT(Values("lib_google_deeplink", "campaign"), ElementsAre("newer"));
    EXPECT_EQ(Logged("收到来自平台Firebase[缓存]的 Campaign:google"), 1);
}

TEST_F(AttributionTest, FailingServicesDoNotStopTheOthers) {
    // With this level Adjust fails in its own start, before any call to it is journalled. Firebase
    // and Facebook fail through the device's faults, yet the module still counts as initialized
    // and AppsFlyer gets the event.
    Settings().AdjustSetting.AdjustLogLevel = AdjustLogLevel{8};
    AttributeModule& module = Settle(R"({"facebook": {"app_id": "0"},
        "faults": {"firebase_app": {"mode": "fail"}, "facebook": {"mode": "fail"}}})");
    module.TrackEvent("t", "kept");

    EXPECT_TRUE(module.InitSucceed());
    EXPECT_EQ(Logged("[Adjust] |[Attribution]:Initialize failed."), 1);
    EXPECT_THAT(Journal("adjust"), IsEmpty());
    EXPECT_THAT(Journal("install_referrer"), IsEmpty());
    EXPECT_THAT(Journal("facebook", "deferred_link"), IsEmpty());
    EXPECT_THAT(FieldOf(Journal("appsflyer", "event"), "name"), ElementsAre("kept"));
}

TEST_F(AttributionTest, ADisabledOrMissingSdkIsLeftAlone) {
    Settings().AdjustSetting.Enable = false;
    AttributeModule& module = Begin();
    // Taken away after Begin but before the first frame, when no SDK has started. A missing SDK
    // logs a failed start, yet the module's own start succeeds.
    platform::Provide<platform::IAppsFlyer>(nullptr);
    module.TrackEvent("t", "dropped");

    EXPECT_EQ(test::Finish(module.InitTask()), InitResult::Success);
    RunFor(1s);
    EXPECT_THAT(Journal("adjust"), IsEmpty());
    EXPECT_EQ(Logged("[AppsFlyer] |[Attribution]:Initialize failed."), 1);
}

TEST_F(AttributionTest, AUtmReferrerIsReportedInPiecesAndNamesNoCampaign) {
    const std::string head = "utm_source=a%20store&utm_medium=&utm_campaign=";
    // The head has 46 characters, so 204 times c fill it up to 250, reported in pieces of 100, 100
    // and 50. As a parameter of its own, utm_campaign is cut to 100.
    const std::string referrer = head + std::string(250 - head.size(), 'c');
    AttributeModule& module = Settle(DumpJson({{"install_referrer", {{"referrer", referrer}}}}));

    EXPECT_THAT(Values("lib_google_install_referrer", "utm_source"), ElementsAre("a store"));
    // An empty value is left out of the event, not sent as empty text.
    EXPECT_THAT(Values("lib_google_install_referrer", "utm_medium"), ElementsAre("-"));
    EXPECT_THAT(Values("lib_google_install_referrer", "utm_campaign"), ElementsAre(std::string(100, 'c')));
    EXPECT_THAT(Values("analysis_referrer", "referrer_0"), ElementsAre(referrer.substr(0, 100)));
    EXPECT_THAT(Values("analysis_referrer", "referrer_2"), ElementsAre(std::string(50, 'c')));
    EXPECT_EQ(module.GetCampaignDirectly(), "");
    EXPECT_FALSE(AttributionStorage::CampaignUser());
}

TEST_F(AttributionTest, MalformedInputIsLoggedEvenWhereAnalyticsThrows) {
    // Three malformed inputs: invalid percent escapes, a link whose host is not exactly
    // "authority", and JSON that ends early. None of them yields a campaign.
    const Json device = {{"install_referrer", {{"referrer", "%&==" + std::string(20'000, '%')}}},
                         {"facebook", {{"deferred_link", "analysis://authority.example?campaign=other"}}},
                         {"appsflyer", {{"conversion_data", "[1"}}}};
    AttributeModule& module = Settle(DumpJson(device), test::Package::Debug);

    EXPECT_EQ(module.GetCampaignDirectly(), "");
    EXPECT_THAT(Values("trafficsource", "campaign"), IsEmpty());
    EXPECT_THAT(Values("appsflyer_deeplink", "campaign"), IsEmpty());
    EXPECT_EQ(Logged("Error [AppsFlyer]"), 1);
}

TEST_F(AttributionTest, AClickIdIsLookedUpOverRealHttpWhateverTheStatus) {
    const std::string longName(120, 'n');
    const Json events = {{{"campaign_name", longName}, {"campaign_id", 12'345'678'901}}, {{"campaign_name", "second"}}};
    // The data field is JSON text inside JSON, so it takes a second parse. The first id needs more
    // than 32 bits; the second event has none, which is reported as 0.
    const std::string body = DumpJson({{"code", 1}, {"data", DumpJson({{"ad_events", events}})}});
    // The handler refers to body, so the server must be declared after it and be destroyed first.
    // The answer is used in spite of its status 500.
    const test::LoopbackServer server([&](const auto&) { return test::LoopbackServer::Reply{500, body}; });
    AttributeModule& module = Settle(DumpJson(
        {{"http", {{"host", server.Origin()}}}, {"install_referrer", {{"referrer", "gclid=a-1_#b=c&utm_source=x"}}}}));

    ASSERT_THAT(server.Requests(), SizeIs(1));
    const auto request = server.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    // The # and = inside the click id are percent-encoded, so they stay part of its value. Just
    // the leading digits of the timestamp are fixed, which lets the seconds vary.
    EXPECT_THAT(request.target, MatchesRegex(R"(/mcc\?.*&app_event_type=first_open&timestamp=17676144[0-9]+\.[0-9]+)"
                                             "&eea=0&market_referrer_gclid=a-1_%23b%3Dc&pkg=com.vialto.game"));
    EXPECT_THAT(request.headers.at("user-agent"), StartsWith("com.vialto.game/"));
    EXPECT_THAT(Values("lib_campaign_user", "campaign"), ElementsAre("gclid=a-1_#b=c"));
    EXPECT_THAT(Values("lib_google_deeplink_server", "campaign_name"), ElementsAre(longName.substr(0, 100), "second"));
    EXPECT_THAT(Values("lib_google_deeplink_server", "campaign_id"), ElementsAre("12345678901", "0"));
    EXPECT_THAT(Values("analysis_referrer", "referrer_0"), IsEmpty());
    // The event parameter is cut to 100 characters, but the campaign keeps all 120 and comes from
    // the first ad event.
    EXPECT_EQ(module.GetCampaignDirectly(), longName);
}

struct LookupCase {
    const char* name;
    const char* device;
    // The errors parameter of each server event: "-" is an event without errors, "a|b" is two
    // errors joined, and an empty list means that no event is sent.
    std::vector<std::string> errorsSent;
    int errorsLogged;
};

class LookupTest : public AttributionTest, public WithParamInterface<LookupCase> {};

TEST_P(LookupTest, AnyAnswerLeavesThePlayerACampaignUser) {
    Json device = ParseJson(GetParam().device);
    // Added to the device of each case, since a gclid in the referrer is what starts the lookup.
    device["install_referrer"]["referrer"] = "gclid=abc";
    Settle(DumpJson(device));

    EXPECT_THAT(Journal("http", "campaign_lookup"), SizeIs(1));
    EXPECT_TRUE(AttributionStorage::CampaignUser());
    EXPECT_EQ(Values("lib_google_deeplink_server", "errors"), GetParam().errorsSent);
    EXPECT_EQ(Logged("Error [Firebase] |[Attribution-Campaign]:install referrer gclid info => "),
              GetParam().errorsLogged);
}

// Code 0 ends quietly, with neither event nor error. NotJson fails at the outer answer and BadData
// at the text inside data; both log one error, as Offline does. The names become test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    , LookupTest,
    testing::Values(LookupCase{"Sample", "{}", {"-"}, 0},
                    LookupCase{
                        "Errors",
                        R"({"campaign_lookup": {"answer": {"code": 1, "data": "{\"errors\": [\"a\", \"b\"]}"}}})",
                        {"a|b"},
                        0},
                    LookupCase{"CodeZero", R"({"campaign_lookup": {"answer": {"code": 0, "data": "{}"}}})", {}, 0},
                    LookupCase{"NotJson", R"({"campaign_lookup": {"answer": "<html>"}})", {}, 1},
                    LookupCase{"BadData", R"({"campaign_lookup": {"answer": {"code": 1, "data": "[["}}})", {}, 1},
                    LookupCase{"Offline", R"({"online": false})", {}, 1}),
    [](const auto& lookup) { return lookup.param.name; });

}  // namespace
}  // namespace vialto::nimbra
