/*
 * Fills the platform's service registry with the desktop implementations, all built on the same
 * phone. Each is constructed and provided at once, in the order of the list, so a constructor can
 * count only on the services above it. Two HTTP routes are added to the phone at the end. The
 * whole list has to run on the main thread, because the remote configuration opens a state file in
 * its constructor.
 */
#include "desktop/stand_ins.hpp"

#include <memory>

#include "desktop/ad_consent/desktop_ad_consent.hpp"
#include "desktop/ad_plugin/desktop_ad_plugin.hpp"
#include "desktop/ad_plugin/desktop_ad_plugin_store.hpp"
#include "desktop/analytics/desktop_app_usage.hpp"
#include "desktop/analytics/desktop_facebook.hpp"
#include "desktop/analytics/desktop_firebase_analytics.hpp"
#include "desktop/attribution/desktop_adjust.hpp"
#include "desktop/attribution/desktop_apps_flyer.hpp"
#include "desktop/attribution/desktop_facebook_app_links.hpp"
#include "desktop/attribution/desktop_install_referrer.hpp"
#include "desktop/command_line/desktop_command_line.hpp"
#include "desktop/crashlytics/desktop_crashlytics.hpp"
#include "desktop/device/desktop_address_opener.hpp"
#include "desktop/device/desktop_clipboard.hpp"
#include "desktop/device/desktop_device.hpp"
#include "desktop/device/desktop_preferences.hpp"
#include "desktop/firebase_app/desktop_firebase_app.hpp"
#include "desktop/firebase_installations/desktop_firebase_installations.hpp"
#include "desktop/http/desktop_http_client.hpp"
#include "desktop/http/scripted_route.hpp"
#include "desktop/log_cat/desktop_log_cat.hpp"
#include "desktop/notifications/desktop_notification_center.hpp"
#include "desktop/permissions/desktop_permissions.hpp"
#include "desktop/push/desktop_push_messaging.hpp"
#include "desktop/remote_config/desktop_remote_config.hpp"
#include "desktop/vibrator/desktop_vibrator.hpp"
#include "desktop/web_panel/desktop_web_panels.hpp"
#include "platform/services.hpp"

namespace vialto::desktop {
namespace {

// Builds one implementation from the phone and provides it under its interface, so a class listed
// below needs a constructor that takes just a `Phone&`. The result keeps the concrete type, for a
// caller that needs more than the interface offers; the calls below drop it.
template <class Interface, class Implementation>
std::shared_ptr<Implementation> Install(Phone& phone) {
    auto standIn = std::make_shared<Implementation>(phone);
    platform::Provide<Interface>(standIn);
    return standIn;
}

}  // namespace

void InstallStandIns(Phone& phone) {
    // The phone itself comes first: the others ask it for facts.
    Install<platform::IDevice, DesktopDevice>(phone);
    Install<platform::IPreferences, DesktopPreferences>(phone);
    Install<platform::IClipboard, DesktopClipboard>(phone);
    Install<platform::IAddressOpener, DesktopAddressOpener>(phone);
    Install<platform::IHttpClient, DesktopHttpClient>(phone);
    Install<platform::ILogCat, DesktopLogCat>(phone);
    Install<platform::ICommandLine, DesktopCommandLine>(phone);
    Install<platform::IVibrator, DesktopVibrator>(phone);
    Install<platform::IPermissions, DesktopPermissions>(phone);
    Install<platform::INotificationCenter, DesktopNotificationCenter>(phone);
    Install<platform::IAppUsage, DesktopAppUsage>(phone);
    Install<platform::INetworkMonitor, DesktopNetworkMonitor>(phone);
    // Its constructor adds the routes of its pages to the phone's backend. It asks for the HTTP
    // client only when a panel loads an address, so it does not depend on its place in the list.
    Install<platform::IWebPanels, DesktopWebPanels>(phone);

    // Outside services
    Install<platform::IFirebaseApp, DesktopFirebaseApp>(phone);
    Install<platform::IFirebaseAnalytics, DesktopFirebaseAnalytics>(phone);
    Install<platform::IFacebook, DesktopFacebook>(phone);
    Install<platform::ICrashlytics, DesktopCrashlytics>(phone);
    Install<platform::IFirebaseInstallations, DesktopFirebaseInstallations>(phone);
    Install<platform::IAdPluginStore, DesktopAdPluginStore>(phone);
    Install<platform::IAdPlugin, DesktopAdPlugin>(phone);
    Install<platform::IAdConsent, DesktopAdConsent>(phone);
    // Nothing is delivered yet: the token and the planned messages wait until the app listens.
    Install<platform::IPushMessaging, DesktopPushMessaging>(phone);
    // Reads the device file and its stored state right here, and takes what is served now as
    // already announced. Only later changes are sent as updates.
    Install<platform::IFirebaseRemoteConfig, DesktopRemoteConfig>(phone);
    Install<platform::IAdjust, DesktopAdjust>(phone);
    Install<platform::IAppsFlyer, DesktopAppsFlyer>(phone);
    Install<platform::IFacebookAppLinks, DesktopFacebookAppLinks>(phone);
    Install<platform::IInstallReferrer, DesktopInstallReferrer>(phone);
    // These two have no interface to be provided under; they are bound to a path instead.
    AddScriptedRoute(phone, "predict", "/predict/", "prediction");
    AddScriptedRoute(phone, "campaign_lookup", "/mcc", "campaign_lookup");
}

}  // namespace vialto::desktop
