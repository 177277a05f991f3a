/*
 * Drives the analysis module against a simulated phone and compares three records of what it did:
 * the journal of calls each SDK received, the module's own event log, and the names that listeners
 * heard. The usual path is launch, send events or properties, let simulated time or frames pass,
 * then read the records. Faults and device state come from a JSON overlay, which is given before
 * the launch where it must shape the start. A few tests put their own SDK object into the platform
 * slot instead, also before the launch, so that the module starts with it.
 */
#include "framework/analysis/analysis_fixture.hpp"
#include "framework/analysis/firebase_service.hpp"
#include "framework/archive/archives.hpp"
#include "framework/consent/privacy_module.hpp"
#include "framework/runtime/firebase_util.hpp"
#include "platform/app_usage.hpp"
#include "platform/facebook.hpp"
#include "platform/firebase_analytics.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

using namespace testing;
using test::Finish;
using test::RunFor;
using test::RunFrames;
using testing::Contains;

class AnalysisTest : public AnalysisFixture {
protected:
    // Filters by name but keeps the order of arrival, which the test of ordered values relies on.
    std::vector<std::string> ValuesOf(const std::string& property) const {
        auto lines = Journal("firebase", "property");
        std::erase_if(lines, [&](const Json& line) { return line["name"] != property; });
        return test::FieldOf(lines, "value");
    }

    // Needs at least one event in that SDK's journal, since back() on an empty list is undefined.
    Json LastParameters(std::string_view sdk) const { return Journal(sdk, "event").back()["params"]; }
    // Changes the privacy value directly, so a test can refuse before a launch or while an event
    // is still waiting for its SDK.
    void Refuse() const { PrivacyModule::PrivacyStorage().MemoryValue()->ProceedPrivacy(false, 1); }
};

TEST_F(AnalysisTest, AnEarlyEventReachesEveryBackEndWithTheStampsOfItsCall) {
    // Read before the launch: the event's stamp must equal this exactly, though delivery happens
    // later, during RunFor.
    const int64_t calledAt = Clock::UnixMilliseconds();
    Launch().SendEvent(
        "early", {{"level", 3}, {"share", 0.1f}, {"won", true}, {"skin", nullptr}, {"x", FormatDecimal(3.14159f, 2)}});
    _module->SendEvent("twin");
    RunFor(1s);

    for (const char* sdk : {"firebase", "facebook"}) {
        ASSERT_THAT(Sent(sdk), ElementsAre("early", "twin"));
        const auto events = Journal(sdk, "event");
        Json parameters = events[0]["params"];
        // Each event gets its own id of 36 characters, the length of a hyphenated UUID. It can't
        // be predicted, so it is checked here and erased before the exact comparison.
        EXPECT_THAT(parameters["lib_event_id"],
                    AllOf(Ne(events[1]["params"]["lib_event_id"]),
                          Truly([](const Json& id) { return id.get<std::string>().size() == 36; })));
        parameters.erase("lib_event_id");
        // Comparing the dumped text pins the key order too: the caller's parameters first, then
        // the stamps. 0.1f widens to the double 0.10000000149011612, true becomes the text "True"
        // and nullptr the text "null".
        EXPECT_EQ(parameters.dump(), R"({"level":3,"share":0.10000000149011612,"won":"True","skin":"null","x":"3.14",)"
                                     R"("lib_net_status":"WIFI","lib_event_timestamp":)" +
                                         std::to_string(calledAt) + "}");
    }
    // Both bounds are the same millisecond, so the log must hold the time of the call, not that of
    // the delivery.
    EXPECT_EQ(CountInLog("early", calledAt, calledAt), 1);
    EXPECT_THAT(_heard, AllOf(Contains("early"), Contains("twin")));
}

TEST_F(AnalysisTest, AConditionChoosesSdksButNeverHidesFromTheLogOrListeners) {
    LaunchAndSettle();
    const auto onlyFacebook = _module->CreateCondition([](Platform platform) {
        // The predicate is asked about SDKs only. The built-in log takes the event whatever the
        // answer, as the count below shows.
        EXPECT_NE(platform, Platform::BuiltInLog);
        return platform == Platform::Facebook;
    });
    onlyFacebook->SendEvent("chosen");
    onlyFacebook->SetUserProperty("rank", "7");

    EXPECT_THAT(Sent("firebase"), IsEmpty());
    EXPECT_THAT(ValuesOf("rank"), IsEmpty());
    EXPECT_THAT(Sent("facebook"), ElementsAre("chosen"));
    EXPECT_EQ(CountInLog("chosen"), 1);
    EXPECT_EQ(_heard.back(), "chosen");
    // Without a predicate there is nothing to filter, so the module itself serves as the condition
    // and no wrapper is made.
    EXPECT_EQ(_module->CreateCondition(nullptr).get(), static_cast<ICondition*>(_module));

    // The mirror of user properties ignores the condition: it holds "7" though Firebase was left
    // out, and an empty value removes the key.
    const auto mirror = Archives::GetArchive<IPreferenceArchive>("lib_property_log");
    EXPECT_EQ(mirror->GetText("rank"), "7");
    onlyFacebook->SetUserProperty("rank", "");
    EXPECT_FALSE(mirror->HasKey("rank"));
}

TEST_F(AnalysisTest, ASlowSdkGetsPropertiesFirstAndNoSensitiveEventAfterARefusal) {
    // Firebase becomes ready only after the delay, so what is sent until then has to wait, while
    // Facebook receives it at once.
    StartPhone(R"({"faults": {"firebase_app": {"delay": 2}}})");
    LogUtils::SetCurrentEnvironmentLogEnable(true);
    LaunchAndSettle().SendEvent("plain");
    _module->SendEvent("secret", true, {});
    _module->SetUserProperty("rank", "1");
    EXPECT_THAT(Journal("firebase"), IsEmpty());
    EXPECT_THAT(Sent("facebook"), ElementsAre("plain", "secret"));

    // The refusal comes while "secret" still waits for Firebase, so privacy must be looked at
    // again on delivery, not just at the call.
    Refuse();
    RunFor(2s);
    EXPECT_THAT(Sent("firebase"), ElementsAre("plain"));
    // This journal is read without a kind, so index 3 counts every line Firebase received and pins
    // the property's place in the flush.
    EXPECT_EQ(Journal("firebase").at(3)["name"], "rank");
    EXPECT_EQ(Logged("Warn [Firebase] |[Analytics]:EVENT_NO_SEND : secret => User disagrees with privacy"), 1);
    // One line for each SDK: Facebook's at the send, Firebase's after its delay.
    EXPECT_EQ(Logged("|[Analytics]:EVENT_SEND : plain => {lib_net_status(String): WIFI,"), 2);

    _module->SendEvent("secret", true, {});
    // Just the "secret" sent before the refusal is in the log, while listeners heard both.
    EXPECT_EQ(CountInLog("secret"), 1);
    EXPECT_THAT(_heard, Contains("secret").Times(2));
}

TEST_F(AnalysisTest, APropertyNeverGoesBackToAnOlderValue) {
    // One new value at every moment of the start, both from the main queue and between frames.
    Launch();
    int value = 0;
    // Starting from 100 keeps every value at three digits, so the order of the texts is the order
    // of the numbers.
    const auto setNext = [&] { _module->SetUserProperty("rank", std::to_string(100 + ++value)); };
    for (int frame = 0; frame < 30; ++frame) {
        setNext();
        Workers::WaitIdle();
        MainQueue::Post(setNext);
        RunFrames();
    }
    const auto values = ValuesOf("rank");
    // Sorted allows skipped and repeated values, but no step back.
    EXPECT_TRUE(std::ranges::is_sorted(values)) << PrintToString(values);
    // Two values in each of 30 frames make 60 calls, so the last is 100 + 60.
    EXPECT_EQ(values.back(), "160");
}

// One property that throws must not stop the others that were waiting with it.
TEST_F(AnalysisTest, AnEarlyPropertyThatAnSdkThrowsOnTakesNoOtherWithIt) {
    struct PickySdk final : platform::IFirebaseAnalytics {
        void SetConsent(const platform::ConsentSettings&) override {}
        void LogEvent(const std::string&, const platform::AnalyticsParameters&) override {}
        void SetUserProperty(const std::string& key, const std::optional<std::string>&) override {
            if (key == "bad") throw std::runtime_error("refused");
            keys.push_back(key);
        }
        Task<std::string> GetAppInstanceIdAsync() override { return CompletedTask(std::string()); }

        std::vector<std::string> keys;
    };
    const auto sdk = std::make_shared<PickySdk>();
    platform::Provide<platform::IFirebaseAnalytics>(sdk);
    // The initialization is finished before the launch, with the picky SDK already in the slot.
    Finish(FirebaseUtil::Instance().Initialize());

    test::ExpectBoundaryExceptions(1);
    Launch().SetUserProperty("bad", "1");
    _module->SetUserProperty("rank", "2");
    RunFor(1s);
    // "installDays" is not set by the test: the module's own property must get through as well.
    EXPECT_THAT(sdk->keys, IsSupersetOf({"rank", "installDays"}));
}

TEST_F(AnalysisTest, APeriodicEventIsSentToTheLastMillisecondOfItsPeriod) {
    // Each entry is a name, the moment its period starts, and its length in hours. A length of 0
    // sets no limit.
    AnalysisSetting::LoadSettings().PeriodicReportConfiguration = {{"daily", TickType::FirstSendTime, 24},
                                                                   {"young", TickType::FirstOpenTime, 1},
                                                                   {"always", TickType::FirstOpenTime, 0}};
    Launch().SendEvent("young");
    RunFor(1s);
    const auto sendAll = [&] {
        for (const char* name : {"daily", "young", "always"}) _module->SendEvent(name);
    };
    // Puts the clock on a whole second, so the 24 hours and the 1 ms after them start from a round
    // time.
    test::Time().SetNow(std::chrono::ceil<std::chrono::seconds>(Clock::Now()));
    sendAll();
    test::Time().Advance(24h);
    sendAll();
    test::Time().Advance(1ms);
    sendAll();
    // "young" goes out early and in the first round. Exactly 24 hours on, "daily" still passes and
    // "young" has lapsed. One millisecond later only "always" is left.
    EXPECT_THAT(Sent("firebase"), ElementsAre("young", "daily", "young", "always", "daily", "always", "always"));
    // A lapsed event is kept from listeners too, or "daily" would be heard three times.
    EXPECT_THAT(_heard, Contains("daily").Times(2));
}

TEST_F(AnalysisTest, FacebookGetsAValueToSumAndItsOwnCurrencyKey) {
    LaunchAndSettle().SendEvent("paid", {{"value", 1.5}, {"currency", "USD"}});
    EXPECT_EQ(Journal("facebook", "event").back()["value_to_sum"], 1.5);
    EXPECT_EQ(LastParameters("facebook")["fb_currency"], "USD");
    EXPECT_FALSE(LastParameters("facebook").contains("currency"));
    EXPECT_EQ(LastParameters("firebase")["currency"], "USD");

    // When both keys are present, valueToSum wins over value.
    _module->SendEvent("both", {{"valueToSum", 2.0}, {"value", 1.0}});
    EXPECT_EQ(Journal("facebook", "event").back()["value_to_sum"], 2.0);
    // The integer 3 gives no sum, unlike the floating-point 1.5 above.
    _module->SendEvent("whole", {{"value", 3}});
    EXPECT_FALSE(Journal("facebook", "event").back().contains("value_to_sum"));

    test::ExpectBoundaryExceptions(1);
    // Facebook throws on a repeated key, and the error is reported at a boundary, so the event
    // still gets into the log.
    _module->SendEvent("twice", {{"a", 1}, {"a", 2}});
    EXPECT_THAT(Sent("facebook"), Not(Contains("twice")));
    EXPECT_EQ(CountInLog("twice"), 1);
}

class MockFacebook : public platform::IFacebook {
public:
    MOCK_METHOD(std::vector<std::string>, AppIds, (), (const, override));
    MOCK_METHOD(std::string, ClientToken, (), (const, override));
    MOCK_METHOD(void, Init, (std::function<void()>, std::function<void(bool)>), (override));
    MOCK_METHOD(bool, IsInitialized, (), (const, override));
    MOCK_METHOD(void, ActivateApp, (), (override));
    MOCK_METHOD(void, LogAppEvent, (const std::string&, std::optional<float>, const platform::AnalyticsParameters&),
                (override));
};

TEST_F(AnalysisTest, FacebookIsPolledWhenItsCallbackNeverComesEvenWithTimeStopped) {
    const auto sdk = std::make_shared<NiceMock<MockFacebook>>();
    platform::Provide<platform::IFacebook>(sdk);
    // Init calls its second callback with false and never its first, so polling is the one way
    // left to learn that the SDK is ready.
    EXPECT_CALL(*sdk, Init).WillOnce(InvokeArgument<1>(false));
    EXPECT_CALL(*sdk, IsInitialized).Times(3).WillRepeatedly(Return(false));
    Launch();
    RunFor(2.5s);
    // Three polls took place in 2.5 seconds while game time hardly moved, so they can't be timed
    // by game time.
    EXPECT_LT(Clock::GameTime(), 0.5s);
    // Clears the limit of three calls, which the polls below would otherwise exceed.
    Mock::VerifyAndClearExpectations(sdk.get());

    ON_CALL(*sdk, IsInitialized).WillByDefault(Return(true));
    EXPECT_CALL(*sdk, ActivateApp).Times(1);
    // The event of the first open was held since the launch and is delivered once a poll succeeds.
    EXPECT_CALL(*sdk, LogAppEvent("lib_first_open_game", _, _));
    RunFor(3s);
    // Takes the mock out of the platform's slot, so it is not left there after the test.
    platform::Provide<platform::IFacebook>(nullptr);
}

TEST_F(AnalysisTest, FailingSdksLeaveTheLogWorking) {
    StartPhone(R"({"faults": {"*": {"mode": "fail"}}})");
    LaunchAndSettle().SendEvent("kept");
    // SDK failures do not count against the start: the module still reports success.
    EXPECT_EQ(Finish(_module->InitTask()), InitResult::Success);
    EXPECT_THAT(Journal("", "event"), IsEmpty());
    EXPECT_EQ(CountInLog("kept"), 1);
    EXPECT_EQ(Finish(FirebaseUtility::GetFirebaseUserPseudoIdAsync()), "");
}

TEST_F(AnalysisTest, AStartThatThrowsReleasesEveryWaiter) {
    platform::Provide<platform::IAppUsage>(nullptr);
    // Together with the absent usage service this makes the start throw, yet the waits below must
    // end rather than hang.
    Files::System().CreateFolders(DataFolder() / "SQLite3/lib_event_log.db");  // It can't be opened.
    Launch().SendEvent("waiting");

    EXPECT_EQ(Finish(_module->InitTask()), InitResult::Failure);
    Finish(_module->GetStatisticsProvider().WaitForCompletion());
    EXPECT_ANY_THROW(CountInLog("waiting"));
    RunFor(1s);
    // SDK delivery does not depend on the event log, so Firebase gets the event although the log
    // can't be queried.
    EXPECT_THAT(Sent("firebase"), ElementsAre("waiting"));
}

TEST_F(AnalysisTest, TheInstanceIdIsAskedForOnceAndThenKept) {
    Launch();
    // Left unawaited, so the second call comes while the first is under way. Both must share one
    // request and one answer.
    const auto first = FirebaseUtility::GetFirebaseUserPseudoIdAsync();
    const std::string id = Finish(FirebaseUtility::GetFirebaseUserPseudoIdAsync());
    EXPECT_THAT(id, SizeIs(32));
    EXPECT_EQ(first.Result(), id);
    EXPECT_THAT(Journal("firebase", "instance_id"), SizeIs(1));
    RunFrames();
    EXPECT_THAT(Files::Read(DataFolder() / "ObjectFiles/N_ANALYSIS_CAMPAIGN.json"), HasSubstr(id));
}

TEST_F(AnalysisTest, ASilentInstanceIdRequestStillEnds) {
    StartPhone(R"({"faults": {"firebase": {"mode": "silent"}}})");
    Launch();
    // The SDK never answers, so the wait has to end by itself, with an empty id.
    EXPECT_EQ(Finish(FirebaseUtility::GetFirebaseUserPseudoIdAsync()), "");
}

TEST_F(AnalysisTest, EventsTellTheNetworkAsItChanges) {
    LaunchAndSettle();
    ChangeDevice(R"({"network": "mobile"})");
    RunFor(0.1s);
    _module->SendEvent("moved");
    EXPECT_EQ(LastParameters("firebase")["lib_net_status"], "Mobile");
}

TEST_F(AnalysisTest, CountsFollowTheRequestAndItsBounds) {
    LaunchAndSettle();
    // A timestamp given by the caller is the one the log files the event under: 10, 20 and 30
    // here.
    for (const int time : {10, 20, 30}) _module->SendEvent("a", {{"lib_event_timestamp", time}});
    test::ExpectBoundaryExceptions(3);  // Facebook refuses the repeated key.

    // The quote and parenthesis would break a query built by pasting names together. A repeated
    // name gets its own entry in the result, in the order asked.
    const auto counts = Finish(_module->GetStatisticsProvider().QueryEventsCount({"a", "b') --", "a"}, 0, 0));
    EXPECT_THAT(counts, ElementsAre(Pair("a", 3), Pair("b') --", 0), Pair("a", 3)));
    // An upper bound of 0 is open and bounds are inclusive: from 20 on gives 20 and 30, and up to
    // 10 gives just 10.
    EXPECT_EQ(CountInLog("a", 20, 0), 2);
    EXPECT_EQ(CountInLog("a", 0, 10), 1);
}

TEST_F(AnalysisTest, NativeBackupsAreLoggedAndAnnouncedOnceAndReachNoSdk) {
    const Path file = DataFolder() / "ObjectFiles/NativeEventBackups.backups";
    Files::WriteAtomically(file, R"([
        {"EventName": "stamped", "IsSensitivity": true, "params": {"lib_event_timestamp": "5", "n": 2, "b": true, "z": null}},
        7,
        {"EventName": 12, "params": {"lib_event_timestamp": "soon"}}])");
    // Refused before the launch, and still "stamped", marked sensitive, is logged and announced
    // from the backup.
    Refuse();
    EventParameters parameters;
    const Subscription listener = Launch().OnSendEvent().Subscribe([&](const EventInfo& event) {
        if (event.eventName == "stamped") parameters = event.parameters;
    });
    const int64_t start = Clock::UnixMilliseconds();
    RunFor(1s);

    // Listeners get the backup's own parameters with no stamps added. Only the boolean and the
    // null turn into text.
    EXPECT_EQ(parameters, (EventParameters{{"lib_event_timestamp", "5"}, {"n", 2}, {"b", "True"}, {"z", "null"}}));
    EXPECT_EQ(CountInLog("stamped", 5, 5), 1);
    // The numeric name becomes the text "12", and as "soon" is no time, the event is filed at or
    // after the start of the test.
    EXPECT_EQ(CountInLog("12", start), 1);
    EXPECT_THAT(Sent("firebase"), IsEmpty());
    EXPECT_FALSE(Files::Exists(file));
}

TEST_F(AnalysisTest, AnUnreadableBackupStaysAndStopsNothing) {
    const Path file = DataFolder() / "ObjectFiles/NativeEventBackups.backups";
    Files::WriteAtomically(file, R"([{"EventName": "good"}, {"EventName": "bad", "IsSensitivity": 1}])");
    LaunchAndSettle();
    // A file is taken whole or not at all: the number in IsSensitivity spoils the second entry,
    // and "good" before it is not logged either, though the file stays.
    EXPECT_EQ(CountInLog("good"), 0);
    EXPECT_EQ(CountInLog("lib_first_open_game"), 1);
    EXPECT_TRUE(Files::Exists(file));
}

}  // namespace
}  // namespace vialto::nimbra
