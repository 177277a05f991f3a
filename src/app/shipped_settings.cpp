/*
 * Fills the settings store with the values that the game ships. `Ship` makes a settings object,
 * lets the `Provide` overload for its type change it, and registers it; `ShipDefaults` registers
 * one unchanged. `Inject` sets the order, and runs before the packages are registered, because
 * they read their settings from the store.
 */
#include "app/shipped_settings.hpp"

#include <memory>

#include "app/service_keys.hpp"
#include "framework/analysis/analysis_setting.hpp"
#include "framework/experiment/experiment_settings.hpp"
#include "framework/logging/logger_module.hpp"
#include "framework/notifications/notifications_setting.hpp"
#include "framework/remoteconfig/remote_config_setting.hpp"
#include "framework/runtime/core_setting.hpp"
#include "framework/runtime/game_service_settings.hpp"
#include "framework/valueevents/value_event_settings.hpp"
#include "framework/vibrate/vibration_settings.hpp"
#include "platform/http.hpp"

namespace vialto::app {
namespace {

using namespace nimbra;

// Each provider sets what differs from its type's defaults.

void Provide(NotificationsSetting& settings) {
    settings.AndroidSetting.authOnLaunch = true;
}

void Provide(RemoteConfigSetting& settings) {
    settings.Debug = true;
    // The assignment replaces the whole list, so entries that the type has by default would not
    // survive it. `ValueType` has to match the field that holds the value: `inter_cd` is a `Long`,
    // so its 60 stands in `LocalValueLong`.
    settings.ConfigList = {
        {.Key = "config_test_string", .LocalValueString = "Hello RemoteConfig!", .ValueType = ValueType::String},
        // Seconds between interstitials.
        // The text beside the number is unused, and ships as it always has.
        {.Key = "inter_cd",
         .LocalValueString = "Hello RemoteConfig!",
         .LocalValueLong = 60,
         .ValueType = ValueType::Long},
    };
}

void Provide(CoreSetting& settings) {
    // The levels are combined as flags, not given as a threshold. `Debug` isn't among them, and
    // each level that is wanted has to be named.
    settings.LogLevel = LogLevel::Info | LogLevel::Warn | LogLevel::Error | LogLevel::Fatal;
}

void Provide(VibrationSettings& settings) {
    settings.AndroidLevels = {{.Amplitudes = {130}, .Type = AndroidVibrationType::OneShot, .Duration = 0.05f}};
}

/// The start doesn't wait for remote values.
class SettingInitConfigurationProvider final : public IInitConfigurationProvider {
    InitialConfiguration Provide() const override { return {.RemoteTimeoutInMs = 0}; }
};

void Provide(ExperimentSettings& settings) {
    settings.LogLevel = LogLevel::Debug;
    settings.Debug = true;
    settings.InitProvider = std::make_shared<SettingInitConfigurationProvider>();
    // The values are positional, so they depend on the order of `LocalExpConfig`'s members. The
    // first two experiments are for new users only, the third for all.
    settings.LocalExperiments = std::vector<LocalExpConfig>{
        {{6, "exp_level_6"}, {1, 1}, ExperimentObject::OnlyNewUser, GroupConflictStrategy::RegroupAll},
        {{11, "exp_dda_v7"}, {1, 1}, ExperimentObject::OnlyNewUser, GroupConflictStrategy::RegroupAll},
        {{12, "ad_killed_v1"}, {1, 1}, ExperimentObject::All, GroupConflictStrategy::RegroupAll},
    };
}

void Provide(AnalysisSetting& settings) {
    // The file is read as the settings are registered, so later changes to it don't reach this
    // object. If the read fails, both keys are empty and registration goes on.
    const ServiceKeys keys = ServiceKeys::Load();
    settings.PrivacySetting.PrivacyType = PrivacyType::AgreeOrRefused;
    settings.AdjustSetting.AppToken = keys.adjustAppToken;
    settings.AdjustSetting.AdjustEnvironment = AdjustEnvironment::Production;
    settings.AppsFlyerSetting.DevKey = keys.appsFlyerDevKey;
}

void Provide(LoggerSettings& settings) {
    // The callback makes a new adapter at each call, so no two results share one.
    settings.AndroidBuilder =
        io::Log::Builder([] { return io::Adapters{std::make_shared<io::LogCatAdapter2>("AndroidLog", "")}; });
}

void Provide(GameServiceSettings& settings) {
    settings.Domain = platform::kPlaceholderDomain;
}

// `Provide` is chosen by the type of `T`. Its overloads must stand above this template: lookup by
// argument searches the namespace of the settings type, not this one, so an overload declared
// further down would not be found.
template <class T>
void Ship() {
    auto settings = std::make_shared<T>();
    Provide(*settings);
    // Registered only once it is filled in, so the store doesn't hand out a half-set object.
    SettingStore::RegisterSettings(std::move(settings));
}

// For a type without a `Provide`. Adding an overload is not enough to change such settings: the
// call in `Inject` must become `Ship` too.
template <class T>
void ShipDefaults() {
    SettingStore::RegisterSettings(std::make_shared<T>());
}

}  // namespace

void Injections::Inject() {
    Ship<NotificationsSetting>();
    Ship<RemoteConfigSetting>();
    Ship<CoreSetting>();
    Ship<VibrationSettings>();
    ShipDefaults<RemoteControllerSetting>();
    Ship<ExperimentSettings>();
    Ship<AnalysisSetting>();
    Ship<LoggerSettings>();
    ShipDefaults<UserValueEventSetting>();
    ShipDefaults<CoreEventSetting>();
    // Last, and last in the store too, though the logger loaded its defaults to report the first registration.
    Ship<GameServiceSettings>();
}

}  // namespace vialto::app
