/*
 * Tests RemoteController with its two services: the regional block on events and the value
 * prediction fetched over HTTP. Serve and ChangeDevice alter what the phone delivers while a
 * controller runs, and Launch builds a new one over the same archives and clock. The tests can
 * thus tell what applies at once from what waits for the next launch. The phone's journal shows
 * which requests were made and when.
 */
#include "framework/valueevents/remote/remote_controller.hpp"

#include <gmock/gmock.h>

#include <atomic>

#include "desktop/device/desktop_device.hpp"
#include "framework/analysis/analysis_module.hpp"
#include "framework/archive/archives.hpp"
#include "framework/remoteconfig/remote_config_module.hpp"
#include "framework/valueevents/remote/remote_utility.hpp"
#include "framework/valueevents/remote/value_predict_records.hpp"
#include "platform/services.hpp"
#include "support/framework_test.hpp"
#include "support/loopback_server.hpp"
#include "support/recorded_analysis.hpp"

namespace vialto::nimbra {
namespace {

using test::LoopbackServer;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Each `Launch` makes the controller anew; the other packages and the open archives go on.
class ControllerTest : public test::FrameworkTest {
protected:
    void Launch() {
        // The new controller is built before the assignment destroys the old one, so for a moment
        // both exist.
        controller = std::make_unique<RemoteController>();
        controller->Init();
        // ASSERT_EQ leaves only this helper, not the test that called it.
        ASSERT_EQ(test::Finish(controller->InitTask(), 40s), InitResult::Success);
        test::RunFor(1s);
    }

    // Changes the text behind a key for the controller that is already running, then allows a
    // second for it to arrive.
    void Serve(const std::string& key, const std::string& text) {
        ChangeDevice(DumpJson({{"remote_config", {{key, text}}}}));
        test::RunFor(1s);
    }

    std::unique_ptr<RemoteController> controller;
};

class RegionalBlockTest : public ControllerTest {
protected:
    void LaunchIn(const std::string& locale, std::chrono::minutes offset) {
        ChangeDevice(DumpJson({{"locale", locale}}));
        // A phone reads its locale once.
        platform::Provide<platform::IDevice>(std::make_shared<desktop::DesktopDevice>(ThePhone()));
        test::Time().SetUtcOffset(offset);
        // Cleared before the launch, so the tests see only what this one launch sends.
        analysis.events.clear();
        Launch();
    }

    /// A letter for each kind that is blocked.
    std::string Blocked() const {
        // With all four kinds blocked the letters read "came"; an empty text means that nothing
        // is.
        const IRegionalTraffic& traffic = *controller->GetRegionalTraffic();
        return std::string(traffic.ShouldBlockCoreEvent() ? "c" : "") +
               (traffic.ShouldBlockUserValueEvent() ? "a" : "") + (traffic.ShouldBlockUserValueIaapEvent() ? "m" : "") +
               (traffic.ShouldBlockEcpmEvent() ? "e" : "");
    }

    void SetUp() override { Boot<RemoteConfigModule>(); }

    // Members are initialized before SetUp runs, so this analysis is registered by the time Boot
    // starts the packages.
    test::RecordedAnalysis& analysis = GameContext::Register<test::RecordedAnalysis>();
};

TEST_F(RegionalBlockTest, TheRegionTakesBothItsLocaleAndOneOfItsOffsets) {
    // Both conditions must hold: the full locale fa_IR, as a bare "fa" is not enough, and an
    // offset of 3:30 or 4:30 hours. The event is sent only inside the region.
    const std::tuple<const char*, std::chrono::minutes, bool> cases[] = {{"fa_IR", 210min, true},
                                                                         {"fa_IR", 270min, true},
                                                                         {"fa_IR", 180min, false},
                                                                         {"fa", 210min, false},
                                                                         {"en_US", 210min, false}};
    for (const auto& [locale, offset, inside] : cases) {
        LaunchIn(locale, offset);
        EXPECT_EQ(Blocked(), inside ? "came" : "") << locale << offset.count();
        EXPECT_THAT(analysis.Sent("lib_ir_block"), SizeIs(inside ? 1 : 0));
    }
}

TEST_F(RegionalBlockTest, SwitchesApplyAtTheNextLaunchAndOnlyFalseLetsThrough) {
    // Nothing has been cached on the first launch, and missing switches mean that everything is
    // blocked.
    LaunchIn("fa_IR", 210min);
    EXPECT_EQ(Logged("Archive lib_remote_cache_key_lib_ir_block holds no switches: nothing has been cached"), 1);
    EXPECT_EQ(Logged("Json resolve error：("), 1);
    Serve("lib_ir_block", R"({"core_event_config_block": "FALSE", "user_value_event_config_block": "no",
                              "user_value_iaap_config_block": "false"})");
    // The new switches are cached but leave the running controller as it is.
    EXPECT_EQ(Blocked(), "came");
    LaunchIn("fa_IR", 210min);
    // "FALSE" and "false" lift the block whatever their case. "no" does not, nor does a switch
    // that is left out, such as the one for ecpm, so "a" and "e" remain.
    EXPECT_EQ(Blocked(), "ae");
    EXPECT_THAT(analysis.Lines(),
                ElementsAre("lib_ir_block core_event_config_block=False user_value_event_config_block=True "
                            "user_value_iaap_config_block=False ecpm_event_config_block=True mediation_block=True"));

    Serve("lib_ir_block", R"({"core_event_config_block": "false", "user_value_event_config_block": "false",
        "user_value_iaap_config_block": "false", "ecpm_event_config_block": "false", "mediation_block": "false"})");
    LaunchIn("fa_IR", 210min);
    EXPECT_EQ(Blocked(), "");
    // With every switch at false the region has no effect, and the event is not sent either.
    EXPECT_THAT(analysis.Lines(), IsEmpty());

    Serve("lib_ir_block", "{\"core");
    LaunchIn("fa_IR", 210min);
    // An unreadable text does not bring back the earlier switches; the block is complete again.
    EXPECT_EQ(Blocked(), "came");
    EXPECT_EQ(Logged("Archive lib_remote_cache_key_lib_ir_block is not used: its text can't be read"), 1);
    EXPECT_EQ(Logged("Json resolve error：("), 2);

    Serve("lib_ir_block", "null");
    LaunchIn("fa_IR", 210min);
    EXPECT_EQ(Blocked(), "came");
    EXPECT_EQ(Logged("Archive lib_remote_cache_key_lib_ir_block holds no switches: its text is null"), 1);
    EXPECT_EQ(Logged("Json resolve error：(the text holds no record).config=>null"), 1);
}

TEST_F(ControllerTest, TheCacheIsEmptiedWhenTheKeyIsGoneAndIgnoresABuiltInDefault) {
    RemoteConfigSetting::LoadSettings().ConfigList = {{.Key = "built_in", .LocalValueString = "{}"}};
    Boot<RemoteConfigModule, test::RecordedAnalysis>();
    // No value exists for "gone", so its cache is emptied. "built_in" has just its local default,
    // which neither overwrites nor clears what was cached.
    for (const auto& [key, left] : {std::pair("gone", ""), std::pair("built_in", "cached")}) {
        const auto cache = Archives::GetArchive<IFileArchive>(std::string("lib_remote_cache_key_") + key);
        cache->SetValue("cached");
        cache->Save();
        RemoteControllerSetting::LoadSettings().RemoteConfigKey = key;
        Launch();
        EXPECT_EQ(cache->Value().value_or(""), left);
    }
}

TEST_F(ControllerTest, APredictionThatCannotStartHoldsUpNobody) {
    // No analysis package is registered here, so the prediction service can't start. Launch still
    // demands Success of the controller, and asking for a prediction gives null.
    Boot<RemoteConfigModule>();
    Launch();
    EXPECT_EQ(Logged("Error [RemoteController] |ValuePredictService:No package provides"), 1);
    EXPECT_EQ(controller->GetValuePredict()->GetCoreEventConfig("core_three_wins"), nullptr);
}

// Holds weights for one of the three event kinds only, so a lookup of "k" among the others finds
// nothing.
constexpr char kAnswer[] = R"({"status": "success", "events_weight": {
    "user_value_event_config": [{"event_key": "k", "value_rate": 2}]}})";

class PredictionTest : public ControllerTest {
protected:
    void SetUp() override {
        StartPhone(DumpJson({{"locale", "th_TH"}, {"prediction", {{"answer", kAnswer}}}}));
        Boot<RemoteConfigModule, AnalysisModule>();
        test::RunFor(1s);
    }

    // The time is added to the current one, so successive calls add up.
    void LaunchAfter(std::chrono::hours time) {
        test::Time().SetNow(Clock::Now() + time);
        Launch();
    }

    // Empty both when there are no weights for "k" and when they have no value rate.
    std::optional<float> Rate() const {
        const IReportConfig* weights = controller->GetValuePredict()->GetAdValueDelegate("k");
        return weights ? weights->ValueRate() : std::nullopt;
    }

    std::vector<Json> Requests() const { return Journal("http", "predict"); }
    // The index must be at least 1: for 0 the subtraction wraps to the largest size_t, and at()
    // throws.
    double SecondsBeforeRequest(size_t index) const {
        return Requests().at(index)["time"].get<double>() - Requests().at(index - 1)["time"].get<double>();
    }
};

TEST_F(PredictionTest, IsRequestedOnceOnEachOfDaysOneToSixAndTheLastWeightsStay) {
    // The launches fall at hours 0, 23, 24, 47, 167, 168 and 192. Hours 24 and 47 are both day 1
    // and share one request, 167 is day 6, and day 7 and later ask no more.
    for (const int hours : {0, 23, 1, 23, 5 * 24, 1, 24}) LaunchAfter(std::chrono::hours(hours));
    std::vector<int> days;
    for (const Json& request : Requests()) days.push_back(request["body"]["predict_day"]);
    EXPECT_THAT(days, ElementsAre(1, 6));
    EXPECT_EQ(Rate(), 2);
    EXPECT_EQ(controller->GetValuePredict()->GetMixValueDelegate("k"), nullptr);
}

TEST_F(PredictionTest, FollowsTheRemoteSwitchWithoutAskingAgain) {
    LaunchAfter(24h);
    Serve("lib_user_value_prediction", R"({"enable": "yes"})");
    // "yes" is not true, so the prediction is off and its weights are withheld, though not
    // forgotten.
    EXPECT_EQ(Rate(), std::nullopt);
    LaunchAfter(24h);
    Serve("lib_user_value_prediction", R"({"enable": "TRUE"})");
    // Turned on again, it gives the weights of the first day without a new request.
    EXPECT_EQ(Rate(), 2);
    EXPECT_THAT(Requests(), SizeIs(1));
}

TEST_F(PredictionTest, ARefusalOrNonsenseIsNotRetriedAndLeavesTheWeights) {
    LaunchAfter(24h);
    for (const char* answer : {R"({"status": "fail", "error_code": 3, "msg": "x"})", "<html>", "[]"}) {
        ChangeDevice(DumpJson({{"prediction", {{"answer", answer}}}}));
        LaunchAfter(24h);
        // Longer than the five seconds between tries, so a retry would have shown up. One good
        // answer and three bad ones make exactly four requests.
        test::RunFor(6s);
        EXPECT_EQ(Rate(), 2);
    }
    EXPECT_THAT(Requests(), SizeIs(4));
    EXPECT_EQ(Logged("接口返回数据失败："), 3);
    EXPECT_EQ(Logged("接口返回数据失败：code:3,msg:x"), 1);
}

TEST_F(PredictionTest, GivesUpAfterThreeTimeOuts) {
    ChangeDevice(R"({"faults": {"http.predict": {"mode": "silent"}}})");
    LaunchAfter(24h);
    // Enough for three tries of 15 seconds with two pauses of 5 between them, 55 seconds in all.
    test::RunFor(90s);
    ASSERT_THAT(Requests(), SizeIs(3));
    EXPECT_THAT(SecondsBeforeRequest(2), DoubleNear(15 + 5, 0.2));
    EXPECT_EQ(Logged("请求价值预测权重失败:"), 3);
    EXPECT_EQ(Rate(), std::nullopt);
}

TEST_F(PredictionTest, OverRealHttpItOutlastsASilenceAndAHangUpAndIgnoresTheStatus) {
    RemoteControllerSetting::LoadSettings().ValuePredictTimeoutSeconds = 2;
    using Reply = LoopbackServer::Reply;
    // One reply for each try: the first runs into the time-out, the second loses its connection,
    // and the third is used for its body despite the status 500.
    const Reply replies[] = {
        {.fault = Reply::Fault::Silence}, {.fault = Reply::Fault::HangUp}, {.status = 500, .body = kAnswer}};
    std::atomic<size_t> next = 0;
    const LoopbackServer server([&](const auto&) { return replies[next++ % std::size(replies)]; });
    ChangeDevice(DumpJson({{"http", {{"host", server.Origin()}}}}));
    IAnalysis& analysis = *GameContext::Resolve<IAnalysis>();
    // Two wins on day 0, none on day 1 and one on day 2. The win sent after the loop falls on day
    // 3, the day of the request, and the body lists only the days before it.
    for (const int wins : {2, 0, 1}) {
        for (int i = 0; i < wins; ++i) analysis.SendEvent("game_win");
        test::Time().SetNow(Clock::Now() + 24h);
    }
    analysis.SendEvent("game_win");

    Launch();
    test::RunFor(30s);
    EXPECT_EQ(Rate(), 2);
    ASSERT_THAT(server.Requests(), SizeIs(3));
    // The hang-up is noticed at once, so the gap is the bare pause; after the silence the
    // two-second time-out would have been added.
    EXPECT_THAT(SecondsBeforeRequest(2), DoubleNear(5, 0.2));

    const LoopbackServer::Request request = server.Requests().back();
    EXPECT_EQ(request.method + " " + request.target, "POST /predict/com.vialto.game");
    EXPECT_EQ(request.headers.at("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(request.headers.at("cache-control"), "no-cache");
    Json body = ParseJson(request.body);
    EXPECT_TRUE(body["uid"].is_string());
    // Blanked on both sides so that the rest of the body can be compared as a whole.
    body["uid"] = body["version"] = "";
    EXPECT_EQ(body, ParseJson(R"({"pkg": "com.vialto.game", "platform": "android", "version": "", "predict_day": 3,
        "uid": "", "fo_country": "TH", "events": [
            {"day_diff": 0, "custom_event_fields": {"game_new_start": 0, "game_win": 2}},
            {"day_diff": 1, "custom_event_fields": {"game_new_start": 0, "game_win": 0}},
            {"day_diff": 2, "custom_event_fields": {"game_new_start": 0, "game_win": 1}}]})"));
}

TEST_F(PredictionTest, AFailureThatWaitingWouldNotMendIsRetriedAtOnce) {
    const LoopbackServer untrusted([](const auto&) { return LoopbackServer::Reply{.body = kAnswer}; },
                                   DataFolder() / "certificate.pem");
    ChangeDevice(DumpJson({{"http", {{"host", untrusted.Origin()}}}}));
    LaunchAfter(24h);
    // Launch runs just one second beyond the start, too short for pauses of five seconds, so three
    // requests by now mean that the tries followed each other directly.
    EXPECT_THAT(Requests(), SizeIs(3));
    EXPECT_EQ(Rate(), std::nullopt);
}

TEST_F(ControllerTest, APlayerWhoCameWithAnEarlierVersionTakesNoPartInThePrediction) {
    // Opened first 48 hours ago, the player would be on day 2, when a request is normally made. It
    // is the early installed version that rules this player out.
    GameContext::Register<test::RecordedAnalysis>().profile = {
        .firstOpenTime = Clock::UnixMilliseconds() - std::chrono::milliseconds(48h).count(),
        .firstInstallVersion = "0.9"};
    Boot<RemoteConfigModule>();
    Launch();
    EXPECT_EQ(Logged("当前用户不是该功能版本开始的新增用户"), 2) << "at the start, and for the fetched switch";
    EXPECT_THAT(Journal("http"), IsEmpty());
}

TEST(PredictionAnswerTest, KeepsWhatCanBeRead) {
    // "Success" with a capital is not the expected word, 2.5 is cut to 2, and a number in place of
    // a list counts as an empty list. An entry stays if it has a key and at least one usable rate:
    // "1" is kept for its rate of 0, while "negative" and "huge" have none. A missing rate is
    // written as -1.
    const auto response = ValuePredictResponse::FromJson(R"({"status": "Success", "error_code": 2.5, "msg": 7,
        "events_weight": {"user_value_event_config": 3, "core_event_config": [
            {"event_key": "text", "value_rate": "0.5"}, {"event_key": 1, "value_rate": "abc", "multi_shots_rate": 0},
            {"event_key": "negative", "value_rate": -1, "multi_shots_rate": -2}, {"value_rate": 1},
            {"event_key": "huge", "value_rate": 1e300}, "stray", null]}})");
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->Success);
    EXPECT_EQ(response->Code, 2);
    EXPECT_EQ(response->Message, "7");
    EXPECT_EQ(ToJson(response->Weights), ParseJson(R"({"CoreEventConfig": [
        {"eventKey": "text", "valueRate": 0.5, "multiShotsRate": -1},
        {"eventKey": "1", "valueRate": -1, "multiShotsRate": 0}], "UserValueEventConfig": [], "UserValueIaapConfig": []})"));
    // 3e9 does not fit a 32-bit int, so the code falls back to -1.
    EXPECT_EQ(ValuePredictResponse::FromJson(R"({"error_code": 3e9})")->Code, -1);
}

}  // namespace
}  // namespace vialto::nimbra
