/*
 * Exercises the remote config module against a simulated Firebase, from local defaults through
 * fetch and activation to live updates and failures. Each launch restarts the phone with a new
 * served value and a new module, while the clock and the activated values carry over. Tests wait
 * for the fetch to end and then read a key as its source and text together. Where the simulated
 * service cannot produce an outcome, a scripted SDK takes its place.
 */
#include <gmock/gmock.h>

#include "framework/remoteconfig/remote_config_module.hpp"
#include "platform/services.hpp"
#include "support/framework_test.hpp"

namespace vialto::nimbra {
namespace {

using test::Finish;
using test::RunFor;

class RemoteConfigTest : public test::FrameworkTest {
protected:
    RemoteConfigTest() {
        _settings.Debug = true;
        // Of two entries with the same key the later one counts, so the local value of inter_cd is
        // 60.
        _settings.ConfigList = {{.Key = "inter_cd", .LocalValueLong = 1, .ValueType = ValueType::Long},
                                {.Key = "inter_cd", .LocalValueLong = 60, .ValueType = ValueType::Long},
                                {.Key = "flag", .LocalValueBool = true, .ValueType = ValueType::Bool}};
    }

    /// Starts a new package on a restarted phone that serves `interCd`.
    void Launch(const std::string& interCd, std::string_view overlay = "{}") {
        Json device = ParseJson(overlay);
        // Set after the overlay is parsed, so the served value is added to whatever the overlay
        // says about remote config.
        device["remote_config"]["inter_cd"] = interCd;
        _config.reset();
        StartPhone(DumpJson(device));
        _config = std::make_unique<RemoteConfigModule>();
        // Counting begins before Init, and `_changes` is not reset by a later Launch.
        _config->ConfigChangedEvent().Subscribe(*_config, [this] { ++_changes; });
        _config->Init();
    }

    // The limit of 60 s is longer than the fetch timeout of 30 s, so an unanswered fetch has time
    // to end by itself.
    FetchResult Fetched() { return Finish(_config->GetFetchResultAsync(), 60s); }

    // Gives text such as "Remote 5". A key without a value reads "None " with the space kept,
    // since its text is empty.
    std::string Read(std::string_view key, RemoteSource source = RemoteSource::Firebase) {
        const ConfigValue value = _config->GetValue(key, source);
        return ToText(value.Source()) + " " + value.StringValue();
    }

    RemoteConfigSetting& _settings = RemoteConfigSetting::LoadSettings();
    std::unique_ptr<RemoteConfigModule> _config;
    int _changes = 0;
};

TEST(ConfigValueTest, ReadsNumbersTheSameInEveryLocale) {
    const auto value = [](const char* text) { return ConfigValue(text, ValueSource::Remote); };
    EXPECT_EQ(value(" -12 ").LongValue(), -12);
    // Commas are accepted as group separators in doubles but not in whole numbers, where the same
    // text throws below.
    EXPECT_EQ(value("1,000").DoubleValue(), 1000);
    // The commas go first, then the exponent applies: 1234.5 times 10 is 12345.
    EXPECT_EQ(value(" +1,234.5e1").DoubleValue(), 12345);
    // This is 2 to the power of 63, one more than a signed 64-bit number can hold.
    EXPECT_THROW(value("9223372036854775808").LongValue(), std::out_of_range);
    EXPECT_THROW(value(" -1e999").DoubleValue(), std::out_of_range);
    for (const char* text : {"", "1,000", "1.0", "0x10", "-"}) {
        EXPECT_THROW(value(text).LongValue(), std::invalid_argument) << text;
    }
    // A comma may neither lead the number nor follow the decimal point.
    for (const char* text : {"", ",5", "1.0,5", "x"}) {
        EXPECT_THROW(value(text).DoubleValue(), std::invalid_argument) << text;
    }
}

TEST_F(RemoteConfigTest, DefaultsAnswerUntilTheFetchIsActivated) {
    Launch("5");
    EXPECT_EQ(Read("inter_cd"), "Local 60");
    EXPECT_EQ(Fetched(), FetchResult::Success);
    EXPECT_EQ(Read("inter_cd"), "Remote 5");
    EXPECT_EQ(Read("unknown"), "None ");
    // The debug source keeps answering with the local value even after remote values are active.
    EXPECT_EQ(Read("inter_cd", RemoteSource::Debug), "Local 60");
    EXPECT_EQ(Read("flag", RemoteSource::Debug), "Local True");
    // The module's own first fetch does not count as a change; the event is for later updates.
    EXPECT_EQ(_changes, 0);

    const Json settings = Journal("remote_config", "settings").at(0);
    EXPECT_EQ(settings["timeout_ms"], 30'000);
    // 21,600,000 ms are six hours, the age up to which fetched values are used again.
    EXPECT_EQ(settings["interval_ms"], 21'600'000);
}

TEST_F(RemoteConfigTest, StoredValuesServeLaterLaunchesAndAreRefetchedAfterSixHours) {
    Launch("5");
    Fetched();

    // One minute short of six hours the stored 5 still counts as fresh, so the newly served 6 is
    // not picked up.
    test::Time().Advance(5h + 59min);
    Launch("6");
    EXPECT_EQ(Read("inter_cd"), "Remote 5");
    EXPECT_EQ(Fetched(), FetchResult::Success) << "nothing new to activate is no failure";
    EXPECT_EQ(Read("inter_cd"), "Remote 5");

    // Now 6 h 1 min have passed since the first fetch, so a new one is tried. Being offline makes
    // it fail, but the stored value stays.
    test::Time().Advance(2min);
    Launch("6", R"({"online": false})");
    EXPECT_EQ(Fetched(), FetchResult::Failure);
    EXPECT_EQ(Read("inter_cd"), "Remote 5");

    Launch("6");
    Fetched();
    EXPECT_EQ(Read("inter_cd"), "Remote 6");

    // No time has passed since the last fetch, so only the app id can explain why 7 arrives.
    Launch("7", R"({"app_id": "com.vialto.inner"})");
    Fetched();
    EXPECT_EQ(Read("inter_cd"), "Remote 7") << "an internal build ignores the cache";
}

TEST_F(RemoteConfigTest, RealTimeUpdatesAreAnnouncedOnceTheyApply) {
    Launch("5", R"({"faults": {"remote_config.fetch": {"delay": 2}}})");
    RunFor(1s);
    // The change comes one second into a fetch that takes two. That fetch brings the 6 itself, and
    // no event is raised.
    ChangeDevice(R"({"remote_config": {"inter_cd": "6"}})");
    Fetched();
    EXPECT_EQ(Read("inter_cd"), "Remote 6");
    EXPECT_EQ(_changes, 0);

    ChangeDevice(R"({"remote_config": {"inter_cd": "7"}})");
    RunFor(1s);
    EXPECT_EQ(Read("inter_cd"), "Remote 7");
    EXPECT_EQ(_changes, 1);

    // A listener that fails leaves both the value and the count as they were, and only logs.
    ChangeDevice(R"({"remote_config": {"inter_cd": "8"}, "faults": {"remote_config.update": {"mode": "fail"}}})");
    RunFor(1s);
    EXPECT_EQ(Read("inter_cd"), "Remote 7");
    EXPECT_EQ(_changes, 1);
    EXPECT_EQ(Logged("Error occurred while listening: "), 1);

    // The null lifts the fault on updates, so this one gets through and fails a step later, at
    // activation. The event must wait for activation, and therefore the count stays at 1.
    ChangeDevice(R"({"remote_config": {"inter_cd": "9"},
                     "faults": {"remote_config.update": null, "remote_config.activate": {"mode": "fail"}}})");
    RunFor(1s);
    EXPECT_EQ(Logged("Activation failed: "), 1);
    EXPECT_EQ(Read("inter_cd"), "Remote 7");
    EXPECT_EQ(_changes, 1);
}

TEST_F(RemoteConfigTest, WhicheverStepFailsTheFetchEndsInFailureAndDefaultsAnswer) {
    const std::pair<const char*, const char*> faults[] = {
        {"defaults", "fail"}, {"settings", "fail"}, {"fetch", "fail"}, {"fetch", "silent"}, {"activate", "fail"}};
    for (const auto& [call, mode] : faults) {
        // The std::string is needed because two C strings cannot be joined with a plus. The
        // overlay becomes, for example, {"faults": {"remote_config.fetch": {"mode": "fail"}}}.
        Launch("5", DumpJson({{"faults", {{std::string("remote_config.") + call, {{"mode", mode}}}}}}));
        EXPECT_EQ(Fetched(), FetchResult::Failure) << call;
        // No round activates anything, so nothing stored by one round can answer in the next.
        EXPECT_EQ(Read("inter_cd"), "Local 60") << call;
    }
    EXPECT_EQ(Logged("Remote data loaded and ready"), 0);
}

/// Gives up every fetch, and tells of it what `lastFetch` does.
struct UnwillingSdk final : platform::IFirebaseRemoteConfig {
    Task<> SetDefaultsAsync(Defaults) override { return CompletedTask(); }
    Task<> SetConfigSettingsAsync(std::chrono::milliseconds, std::chrono::milliseconds) override {
        return CompletedTask();
    }
    // Throws from the call itself, as this is no coroutine and no task is ever returned.
    Task<> FetchAsync(std::chrono::milliseconds) override { throw FetchCanceled(); }
    std::optional<FetchInfo> LastFetch() const override { return lastFetch(); }
    // Activation would succeed, so a failure in the test can only come from the fetch.
    Task<bool> ActivateAsync() override { return CompletedTask(true); }
    Value GetValue(std::string_view) const override { return {}; }
    std::map<std::string, Value> AllValues() const override { return {}; }

    // Must be set before a module asks for the last fetch, because calling an empty std::function
    // throws.
    std::function<FetchInfo()> lastFetch;
};

TEST_F(RemoteConfigTest, AFetchThatIsThrottledPendingOrUnreadableIsAFailure) {
    using Info = UnwillingSdk::FetchInfo;
    // Each outcome is paired with the start of the line it must log. The last one throws while
    // being read, and its message ends up in that line.
    const std::pair<const char*, std::function<Info()>> outcomes[] = {
        {"Fetch throttled until ", [] { return Info{Info::Status::Failure, Info::FailureReason::Throttled}; }},
        {"Latest Fetch call still pending.", [] { return Info{Info::Status::Pending}; }},
        {"Get [ConfigInfo] 异常:lost ", []() -> Info { throw std::runtime_error("lost"); }},
    };
    const auto sdk = std::make_shared<UnwillingSdk>();
    platform::Provide<platform::IFirebaseRemoteConfig>(sdk);
    for (const auto& [line, lastFetch] : outcomes) {
        sdk->lastFetch = lastFetch;
        _config = std::make_unique<RemoteConfigModule>();
        _config->Init();
        EXPECT_EQ(Fetched(), FetchResult::Failure) << line;
        EXPECT_EQ(Logged(line), 1) << line;
    }
    // One for each round; the log is not emptied in between, as the phone is not restarted.
    EXPECT_EQ(Logged("Fetch canceled."), 3);
}

TEST_F(RemoteConfigTest, WithFirebaseUnusableDefaultsAnswerAndItIsLeftAlone) {
    Launch("5", R"({"faults": {"firebase_app": {"mode": "fail"}}})");
    EXPECT_EQ(Fetched(), FetchResult::Failure);
    // With the service gone, the read below can only be answered from the local defaults.
    platform::Provide<platform::IFirebaseRemoteConfig>(nullptr);
    EXPECT_EQ(_config->GetValue("inter_cd").LongValue(), 60);
    EXPECT_THAT(Journal("remote_config"), testing::IsEmpty());
}

TEST_F(RemoteConfigTest, ReadsAreRoutedBySettingsAndASourceThatIsOffThrows) {
    _settings.ForceUseLocalValue = true;
    Launch("5");
    // The result is there at once, with no frames run, because forced local values need no fetch.
    EXPECT_EQ(_config->GetFetchResultAsync().Result(), FetchResult::Success);
    // Gives a stray fetch time to bring the served 5, which must not show up.
    RunFor(1s);
    EXPECT_EQ(Read("inter_cd"), "Local 60");

    _settings.Debug = false;
    Launch("5");
    // Forcing local values sends even a Firebase read to the debug source, so the message names
    // Debug.
    EXPECT_THAT([&] { Read("inter_cd"); }, testing::ThrowsMessage<std::logic_error>("[RemoteSource]Debug 没有启用"));

    _settings.ForceUseLocalValue = _settings.FirebaseEnable = false;
    Launch("5");
    // Throws from the call itself, before there is a task to wait for.
    EXPECT_THROW(_config->GetFetchResultAsync(), std::logic_error);
}

TEST_F(RemoteConfigTest, ADefaultOfNoKnownTypeFailsThePackageWhichThenHasNoValues) {
    // 7 is no known type, and this one entry is enough to fail the whole module, including the
    // valid inter_cd.
    _settings.ConfigList.push_back({.Key = "odd", .ValueType = static_cast<ValueType>(7)});
    Launch("5");
    EXPECT_EQ(_config->CurrentStatus(), Status::InitializeFailed);
    EXPECT_EQ(Read("inter_cd"), "None ");
    EXPECT_EQ(Fetched(), FetchResult::Failure);
    // Two lines, matching the one read and the one fetch asked of the failed module.
    EXPECT_EQ(Logged("RemoteConfigModule 尚未初始化成功"), 2);
}

}  // namespace
}  // namespace vialto::nimbra
