/*
 * Does the work of the three load hooks that run before the first scene. `Boost` puts the settings
 * and packages in place, `StartApplication` starts those packages, and the last hook initialises
 * one module by hand. `StartApplication` relies on what `Boost` registered, so the two can't be
 * swapped.
 */
#include "app/manifest.hpp"

#include "app/ad_revenue.hpp"
#include "app/shipped_settings.hpp"
#include "debugconsole/log_cache.hpp"
#include "framework/analysis/analysis_module.hpp"
#include "framework/attribution/attribute_module.hpp"
#include "framework/consent/privacy_module.hpp"
#include "framework/crash/crash_module.hpp"
#include "framework/experiment/experiment_module.hpp"
#include "framework/logging/logger_module.hpp"
#include "framework/notifications/notifications_module.hpp"
#include "framework/remoteconfig/remote_config_module.hpp"
#include "framework/runtime/game_context.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "framework/runtime/target33_compat_module.hpp"
#include "framework/valueevents/coreevent/core_event_extension.hpp"
#include "framework/valueevents/remote/remote_controller.hpp"
#include "framework/valueevents/uservalue/user_value_event_reporter.hpp"
#include "framework/vibrate/vibration_module.hpp"

namespace vialto::app {
namespace {

using namespace nimbra;

/// In the order in which they start. A constructor that resolves an earlier package starts that one at once.
void RegisterPackages() {
    GameContext::Register<LoggerModule>();
    GameContext::Register<VibrationModule>();
    GameContext::Register<RemoteConfigModule>();
    GameContext::Register<RemoteController>();
    GameContext::Register<AnalysisModule>();

    GameContext::Register<AttributeModule>();

    GameContext::Register<CrashModule>();
    GameContext::Register<PrivacyModule>();
    GameContext::Register<ExperimentModule>();
    GameContext::Register<NotificationsModule>();
    // The reporter is given its source of ad revenue as an argument, so the framework needn't know
    // the ad library.
    GameContext::Register<UserValueEventReporter>(ListenToAdRevenue);
    GameContext::Register<CoreEventExtension>();
}

}  // namespace

void Manifest::Boost() {
    // Installed ahead of the packages, so that one that starts early finds it in place.
    MainThreadSyncContext::Install();
    // Ahead of the rest of the wiring, because the logger package sets the cache's limit as it starts.
    io::LogCacheSink::Connect(console::LogCache::Sink());
    Injections::Inject();
    RegisterPackages();
    // Comes last, when the settings and packages that a callback may ask for are registered.
    AutoRegistryCompat<AutoRegistry>::CallWithLoadType(LoadType::AfterAssembliesLoaded);
}

void Launcher::StartApplication() {
    GameContext::InitializeAutomatically();
    // These callbacks run once the packages have been started, not merely registered.
    AutoRegistryCompat<AutoRegistry>::CallWithLoadType(LoadType::BeforeSplashScreen);
}

void AutoRegistry::InitializedWhenBeforeSceneLoad() {
    // This module isn't among the registered packages, so the second hook doesn't start it: a
    // temporary gets the call here.
    Target33CompatModule().OnInitialized();
}

}  // namespace vialto::app
