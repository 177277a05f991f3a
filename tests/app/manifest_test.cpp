/*
 * Boots the app's real set of registrations and reads back what it set up. The first test stops
 * after the boot and inspects the settings store; the second goes on to start the application on a
 * phone whose services all fail, and checks the values that remain.
 */
#include "app/manifest.hpp"

#include <gmock/gmock.h>

#include "app/service_keys.hpp"
#include "debugconsole/log_cache.hpp"
#include "framework/remoteconfig/remote_config.hpp"
#include "framework/runtime/setting_store.hpp"
#include "framework/vibrate/vibration.hpp"
#include "support/framework_test.hpp"

namespace vialto::app {
namespace {

using namespace nimbra;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using ManifestTest = test::FrameworkTest;

TEST_F(ManifestTest, TheStoreListsTheShippedSettingsAndShowsNoKey) {
    Manifest::Boost();
    const std::vector<const ISettings*> all = SettingStore::GetAllSettings();
    std::vector<std::string> types;
    for (const ISettings* settings : all) types.push_back(settings->TypeName());
    // In the order of registration, although the first registration's log line loaded the defaults of the type that
    // is registered last.
    EXPECT_THAT(types, ElementsAre("NotificationsSetting", "RemoteConfigSetting", "CoreSetting", "VibrationSettings",
                                   "RemoteControllerSetting", "ExperimentSettings", "AnalysisSetting", "LoggerSettings",
                                   "UserValueEventSetting", "CoreEventSetting", "GameServiceSettings"));
    // Stops the test here if the next check would index past the end.
    ASSERT_GE(all.size(), 2U);
    EXPECT_THAT(all[1]->ToString(), testing::EndsWith(" CacheExpirationTimeSpan: 06:00:00\n ConfigList: \n"
                                                      "config_test_string = Hello RemoteConfig!\ninter_cd = 60"));

    // The search below means something only for whole keys, so their lengths are checked first.
    const ServiceKeys keys = ServiceKeys::Load();
    EXPECT_EQ(keys.adjustAppToken.size(), 12U);
    EXPECT_EQ(keys.appsFlyerDevKey.size(), 22U);
    for (const ISettings* settings : all) {
        // The qualified call bypasses an override, so the type's own text and the base's are both
        // searched.
        for (const std::string& shown : {settings->ToString(), settings->ISettings::ToString()}) {
            EXPECT_THAT(shown, Not(testing::AnyOf(HasSubstr(keys.adjustAppToken), HasSubstr(keys.appsFlyerDevKey))));
        }
    }
}

TEST_F(ManifestTest, TheShippedPackagesStartEvenWhenEveryServiceFails) {
    // The faults are in place before the boot, so start-up itself has to cope with them.
    StartPhone(R"({"faults": {"*": {"mode": "fail"}}})", test::Package::Debug);
    Manifest::Boost();
    Launcher::StartApplication();

    EXPECT_EQ(test::Finish(GameContext::Resolve<IGroupExperiment>()->InitTask()), InitResult::Success);
    IRemoteConfig& config = *GameContext::Resolve<IRemoteConfig>();
    EXPECT_EQ(test::Finish(config.GetFetchResultAsync()), FetchResult::Failure);
    // The fetch has failed, so this is the shipped default, the `inter_cd = 60` of the first test.
    EXPECT_EQ(config.GetValue("inter_cd").LongValue(), 60);
    EXPECT_EQ(console::LogCache::MaxCacheSize(), 10000);

    GameContext::Resolve<IVibration>()->VibrateCustomLevel(0);
    const Json tap = Journal("vibrator", "VibrateOneShot").at(0);
    EXPECT_EQ(tap["milliseconds"], 50);
    EXPECT_EQ(tap["amplitude"], 130);
}

}  // namespace
}  // namespace vialto::app
