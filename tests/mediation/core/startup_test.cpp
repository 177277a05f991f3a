/*
 * Starts the library on a simulated device and checks the state it reaches, what it tells the ad
 * plugin and analytics on the way, and which networks can be used afterwards. A test first
 * prepares the device, with StartPhone for its behaviour and CacheConfig for a configuration from
 * an earlier run, because the start reads both. Then it starts the library and reads the results
 * back: Journal("ads") holds the calls that reached the plugin, Events the analytics events, both
 * in the order they happened.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "base/log.hpp"
#include "engine/assets/assets.hpp"
#include "engine/scene/wait.hpp"
#include "mediation/api/zenit_mediation.hpp"
#include "mediation/bridge/platform_client.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/mediation_api_impl.hpp"
#include "mediation/core/results.hpp"
#include "mediation/storage/ad_prefs.hpp"
#include "mediation/storage/prefs.hpp"
#include "mediation/testmode/mediation_debugger.hpp"
#include "platform/services.hpp"
#include "support/frames.hpp"
#include "support/mediation_test.hpp"

namespace vialto::admux {
namespace {

using namespace test;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class StartupTest : public MediationTest {
protected:
    static Mediation& Core() { return Mediation::Instance(); }

    static std::vector<Platform> UsableNetworks() {
        std::vector<Platform> networks = EnumValues<Platform>();
        std::erase_if(networks, [](Platform network) { return !Core().IsSupport(network, AdFormat::Banner); });
        return networks;
    }

    /// The code of a load that is answered inside the call.
    static int ErrorOfLoading(const std::string& placement) {
        int code = 0;
        // The callback writes to a local variable and reads the error without checking for one, so
        // this suits loads that are refused at once. If no answer came inside the call, the code
        // would stay 0.
        Core().LoadReward(
            "undo", placement, [](const auto&) {},
            [&](const SessionResult& result) { code = result.GetError()->GetCode(); });
        return code;
    }
};

TEST_F(StartupTest, FirstLaunchStartsEveryNetworkOnTheBuiltInConfiguration) {
    EXPECT_EQ(ErrorOfLoading("vialto_reward"), 10000);
    StartLibrary();

    EXPECT_EQ(Core().State(), MediationState::Initialized);
    EXPECT_EQ(Core().AppId(), "41001");
    EXPECT_EQ(UsableNetworks().size(), 5U);
    for (const auto& [placement, format] :
         {std::pair("vialto_banner", AdFormat::Banner), std::pair("vialto_interstitial", AdFormat::Interstitial),
          std::pair("vialto_reward", AdFormat::Reward)}) {
        EXPECT_EQ(Core().ApiImpl().FindControllerForPlacementId(placement).Format(), format);
    }
    // After the start an unknown placement gets a code of its own, unlike the 10000 that any load
    // got before it.
    for (const char* unknown : {"nowhere", ""}) EXPECT_EQ(ErrorOfLoading(unknown), 20000);

    ASSERT_EQ(Events("lib_ad_fot").size(), 1U);
    EXPECT_EQ(Events("lib_ad_fot")[0]["first_open_time"], AdPrefs::GetFirstOpenTime());
    EXPECT_FALSE(AdPrefs::IsFirstOpen());
    EXPECT_THAT(Events("lib_tpx_group"), IsEmpty());
    EXPECT_THAT(LibraryLog(), IsEmpty());

    ZenitMediation::Instance().InitializeAsync([] { ADD_FAILURE() << "A second call is ignored."; });
    // Gives a wrongly accepted second start time to reach the journal or to call back.
    RunFor(2s);
    EXPECT_EQ(Journal("ads", "initialize").size(), 1U);
}

TEST_F(StartupTest, ThePluginHasItsSettingsInOrderBeforeItStarts) {
    PrefsManager().SetString("lib_kx_tpx_enabled", " TRUE ");
    StartPhone(R"({"remote_config": {"lib_kx_tpx_enabled": "true"}})");
    const auto applovin = [](const char* id) { return AdUnit(Platform::Applovin, id); };
    // Covers what the lists for the plugin must sort out. "r1" is in two placements but is listed
    // once, "x" belongs to another network, and "lost" has a format without a list. In the
    // tradplus part the second "3" replaces the first, so "t1" wins over "old"; key "3" then
    // becomes "2" and key "2" becomes "0", in the order of first appearance.
    CacheConfig({.controller = {AdPlacement("a", AdFormat::Reward, {applovin("r1"), AdUnit(Platform::Admob, "x")}),
                                AdPlacement("b", AdFormat::Reward, {applovin("r1"), applovin("r2")}),
                                AdPlacement("c", AdFormat::UnKnown, {applovin("lost")})},
                 .config_global = {.tradplus = {"tp", {{"3", {"old"}}, {"2", {}}, {"3", {"t1"}}}},
                                   .max_adx_mock_info = {{{"m", 1.5, 2, true}}}},
                 .do_not_sell_region = 1});
    StartLibrary();

    std::vector<std::string> settings;
    bool consentTold = false;
    for (const Json& line : Journal("ads")) {
        // Stops at the start itself, so a setting that arrives too late is missing from the list
        // and fails the comparison.
        if (line["call"] == "initialize") break;
        const std::string key = line.value("key", "");
        consentTold |= key == "key_ump_consent_status" && line["value"] == "1";
        // The consent status is checked by itself above, wherever it comes before the start. Lines
        // without a key are other calls, not settings.
        if (key.empty() || key.starts_with("key_sample_") || key == "key_ump_consent_status") continue;
        settings.push_back(key + "=" + line.value("value", ""));
    }
    EXPECT_TRUE(consentTold);
    EXPECT_THAT(settings,
                ElementsAre("key_privacy_refused=False", "key_do_not_sell_region=True",
                            R"(key_placement_ids_50027={"0":[],"1":[],"2":["r1","r2"]})",
                            R"(key_tradplus_config={"tp":{"2":["t1"],"0":[]}})",
                            R"(key_max_adx_mock_config=[{"id":"m","value":1.5,"retry_times":2,"bidding_fail":true}])",
                            "key_tpx_enabled=True"));
    EXPECT_THAT(Events("lib_tpx_group"), ElementsAre(Json{{"group", "B"}}));
}

TEST_F(StartupTest, ThreadedAnswersDecideWhichNetworksCount) {
    // Facebook's answer isn't waited for, so only its crash would count against it.
    StartPhone(R"({"ads": {"networks": {"facebook": {"start": "fail"}, "admob": {"start": "crash"},
        "adx": {"start": "fail"}, "applovin": {"delay": 2}, "aps": {"start": "crash"}}}})");
    StartLibrary();

    // AdMob and Aps drop out by crashing and Adx by its negative answer, while Facebook's equally
    // negative answer goes unheard.
    EXPECT_THAT(UsableNetworks(), ElementsAre(Platform::Facebook, Platform::Applovin));
    const Json report = Events("lib_mediation_initialize").at(0);
    // Nothing is cached here, so the first half is -1. With a cached region of 1 it is 1, as
    // ACacheWithoutPlacementsStillSaysWhereTheDeviceIs shows.
    EXPECT_EQ(report["do_not_sell"], "-1_1");
    EXPECT_EQ(report["init_ump_canRequestAds"], "true");
    EXPECT_EQ(report["init_success_50025"], "false");
    EXPECT_EQ(report["init_success_50027"], "true");
    // Times are in milliseconds: a delay of 2 seconds gives 2000, with some room for the length of
    // the frames.
    EXPECT_NEAR(report["init_time_50027"].get<double>(), 2000, 60);
    EXPECT_GE(report["total_time"], report["init_third_ads_sdk_time"]);
    EXPECT_EQ(report["success"], "true");
}

TEST_F(StartupTest, WhenEveryNetworkAnswersTheStartupReportsEachStepInOrder) {
    // The delays grow by a tenth of a second, so Adx, AppLovin and Aps answer in the same order in
    // which the report lists them.
    StartPhone(R"({"ads": {"networks": {"facebook": {"delay": 0.1}, "admob": {"delay": 0.2}, "adx": {"delay": 0.3},
                   "applovin": {"delay": 0.4}, "aps": {"delay": 0.5}}}})");
    StartLibrary();
    std::vector<std::string> names;
    for (const SentEvent& event : Events()) names.push_back(event.name);
    const Json report = Events("lib_mediation_initialize").at(0);
    std::vector<std::string> keys;
    // The keys come in the order in which the startup added them, not alphabetically, so this also
    // checks the order of the steps.
    for (const auto& [key, value] : report.items()) keys.push_back(key);
    EXPECT_THAT(names, ElementsAre("lib_ad_fot", "UMP_status_app_open", "lib_ad_config_result", "UMP_status_update",
                                   "UMP_SDK_init", "lib_mediation_initialize"));
    // Facebook's and AdMob's answers aren't waited for.
    EXPECT_THAT(
        keys, ElementsAre("do_not_sell", "init_core_time", "init_ump_time", "init_ump_canRequestAds",
                          "init_success_50025", "init_time_50025", "init_success_50027", "init_time_50027",
                          "init_success_50030", "init_time_50030", "init_third_ads_sdk_time", "total_time", "success"));
    EXPECT_EQ(report["success"], "true");
    EXPECT_EQ(UsableNetworks().size(), 5U);
}

TEST_F(StartupTest, WithoutAnyNetworkItFailsButCompletesAndCanBeTriedAgain) {
    StartPhone(R"({"ads": {"networks": {"*": {"start": "crash"}}}})");
    StartLibrary();
    EXPECT_EQ(Core().State(), MediationState::InitializeFailed);
    EXPECT_TRUE(Core().IsInitialComplete());
    EXPECT_EQ(Events("lib_mediation_initialize").at(0)["success"], "false");
    // A failed start refuses loads with the same code as a start that hasn't happened yet.
    EXPECT_EQ(ErrorOfLoading("vialto_reward"), 10000);

    ChangeDevice(R"({"ads": {"networks": {"aps": {"start": "succeed"}}}})");
    // Goes back into the startup at the consent step, without a second InitializeAsync. Just Aps
    // has been given a new behaviour, so it alone becomes usable.
    Core().InitializeUmpModule(false);
    ASSERT_TRUE(RunUntil([] { return Core().IsInitialSucceed(); }));
    EXPECT_THAT(UsableNetworks(), ElementsAre(Platform::Aps));
}

TEST_F(StartupTest, ANetworkThatHasNotAnsweredInHalfAMinuteCountsAsFailedAndTheOthersGoOn) {
    // Adx never answers; AppLovin answers, but too late.
    MediationDebugger::SetForceShowLog(true);
    PrefsManager().SetString("lib_kx_tpx_enabled", "true");
    StartPhone(R"({"remote_config": {"lib_kx_tpx_enabled": "true"},
                   "ads": {"networks": {"adx": {"start": "silent"}, "applovin": {"delay": 45}}}})");
    // Starts the library by hand, because the test has to look at the state while the start is
    // still running.
    BootFramework();
    bool completed = false;
    Core().InitializeAsync([&] { completed = true; });
    // One second short of the limit of 30, so the two open answers still hold up the whole start.
    RunFor(29s);
    EXPECT_EQ(Core().State(), MediationState::Initializing);
    EXPECT_EQ(ErrorOfLoading("vialto_reward"), 10000);

    ASSERT_TRUE(RunUntil([&] { return completed; }, 2s));
    const std::vector<Platform> answered = {Platform::Facebook, Platform::Admob, Platform::Aps};
    EXPECT_EQ(UsableNetworks(), answered);
    const Json report = Events("lib_mediation_initialize").at(0);
    EXPECT_EQ(report["init_success_50025"], "false");
    EXPECT_EQ(report["init_success_50027"], "false");
    // The time reported is the limit at which waiting ended, not the 45 seconds that AppLovin
    // takes.
    EXPECT_NEAR(report["init_time_50027"].get<double>(), 30000, 60);
    EXPECT_EQ(report["success"], "true");

    // Moves from about 30 seconds to about 50, past AppLovin's answer at 45.
    RunFor(20s);
    // One line for each network: running into the limit doesn't start a network again.
    EXPECT_EQ(Journal("ads", "initialize_network").size(), 5U);
    EXPECT_EQ(UsableNetworks(), answered) << "AppLovin's late answer changes nothing";
    EXPECT_THAT(LibraryLog(), Contains(HasSubstr("Applovin初始化超时")));
    EXPECT_THAT(LibraryLog(), Contains(HasSubstr("Applovin初始化的回应来得太晚,已按失败计,不再改变")));
    EXPECT_EQ(Events("lib_mediation_initialize").size(), 1U);
    EXPECT_THAT(Events("lib_tpx_group"), IsEmpty());
}

TEST_F(StartupTest, ACacheWithoutPlacementsStillSaysWhereTheDeviceIs) {
    // Requests to the server fail, so no fresh configuration can replace the cached one.
    StartPhone(R"({"online": true, "faults": {"http": {"mode": "fail"}}})");
    CacheConfig({.config_global = {.adx_switch = "on"}, .ip_country = "TH", .do_not_sell_region = 1});
    StartLibrary();

    EXPECT_FALSE(Core().ApiImpl().FindControllerForPlacementId("vialto_banner").IsEmpty());
    // The cached "on" is dropped together with the rest of its global settings, since the built-in
    // configuration takes over. Country and region are still taken from the cache.
    EXPECT_EQ(Core().ApiImpl().SessionAdsGlobalConfig().adx_switch, "NONE");
    EXPECT_EQ(Core().CountryCode(), "TH");
    EXPECT_EQ(Events("lib_mediation_initialize").at(0)["do_not_sell"], "1_1");
}

// One damaged or missing configuration file and a part of the exception message it must cause.
struct BrokenResource {
    const char* name;
    const char* file;
    /// Null for a file that is missing.
    const char* text;
    const char* complaint;
};

class BrokenResourceTest : public StartupTest, public testing::WithParamInterface<BrokenResource> {};

TEST_P(BrokenResourceTest, IsReportedAndTheStartupStillCompletes) {
    // Works on a copy in the test's data folder, so that the real assets stay as they are for
    // other tests.
    const Path assets = DataFolder() / "assets";
    std::filesystem::create_directories(assets);
    std::filesystem::copy(Assets::Folder() / "ads", assets / "ads");
    const Path file = assets / "ads" / (std::string(GetParam().file) + ".json");
    // Removed in every case: a null text leaves the file missing, any other text is written to a
    // new file.
    std::filesystem::remove(file);
    if (GetParam().text) std::ofstream(file) << GetParam().text;
    Assets::SetFolder(assets);
    std::vector<std::string> exceptions;
    const Subscription listening = Log::Listen([&](LogType type, std::string_view message) {
        if (type == LogType::Exception) exceptions.emplace_back(message);
    });

    // Announces the one exception that the startup catches and logs itself.
    ExpectBoundaryExceptions(1);
    StartLibrary();

    EXPECT_THAT(exceptions, ElementsAre(HasSubstr(GetParam().complaint)));
    EXPECT_EQ(Core().State(), MediationState::InitializeFailed);
    // The start ends at the configuration, before it has touched a network.
    EXPECT_THAT(Journal("ads", "initialize_network"), IsEmpty());
}

constexpr char kSettings[] = "zenit_mediation_config";
constexpr char kDefault[] = "mediation_default_controller_android";

// A text of one blank counts as empty, while "{}" is readable but lacks its data. The last case
// compares the 7 in the file with the 41001 from the settings.
INSTANTIATE_TEST_SUITE_P(
    , BrokenResourceTest,
    testing::Values(BrokenResource{"NoSettings", kSettings, nullptr, "zenit_mediation_config.json 不存在"},
                    BrokenResource{"NoAppId", kSettings, R"({"appId": "i-2"})", "配置 Android AppId"},
                    BrokenResource{"BlankDefault", kDefault, " ", "android.json 内容为空"},
                    BrokenResource{"DefaultWithoutData", kDefault, "{}", "android.json 数据异常"},
                    BrokenResource{"DefaultOfAnotherApp", kDefault, R"({"data": {"app_id": "7"}})",
                                   "AppId为41001,mediation_default_controller_android.json中AppId为7 两者不一致"}),
    [](const auto& test) { return test.param.name; });

// Waits a frame before it throws, so that the caller has dropped the task by then and nobody is
// left to receive the exception.
Task<> FailUnobserved() {
    co_await NextFrame();
    throw std::runtime_error("dropped");
}

TEST_F(StartupTest, ADebugPackageUsesTestIdsAndLogsUnobservedErrors) {
    StartPhone("{}", Package::Debug);
    StartLibrary({AdPlacement("a", AdFormat::Reward, {AdUnit(Platform::Applovin, "r1")})});

    EXPECT_EQ(Journal("ads", "initialize").at(0)["test_mode"], true);
    const Json ids = ParseJson(
        *platform::Get<platform::IAdPlugin>().Plugin_GetExtraParameter("configuration", "key_placement_ids_50027"));
    // The placement has rewarded units only, yet a debug package adds a test id to this other list
    // too.
    EXPECT_EQ(ids["0"].size(), 1U);
    EXPECT_THAT(ids["2"].get<std::vector<std::string>>(),
                ElementsAre("r1", Core().GetPlatformClient(Platform::Applovin)->GetTestUnitId(AdFormat::Reward, "r1"),
                            testing::MatchesRegex("[0-9a-f]{16}")));

    ExpectBoundaryExceptions(1);
    FailUnobserved();
    // The first frame resumes the coroutine, which then throws; the second leaves time for the
    // report.
    RunFrames(2);
    EXPECT_THAT(LibraryLog(), Contains(testing::AllOf(HasSubstr("type=Unobserved"), HasSubstr("******dropped"))));
}

}  // namespace
}  // namespace vialto::admux
