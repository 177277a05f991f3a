/*
 * Connects the platform's notification center to the notifications module. Initialization
 * registers the channel, asks for the permission if the settings want that at launch, and then
 * subscribes to delivered notifications, which are converted to `AppNotification` and handed to
 * the module.
 */
#include "framework/notifications/android_service.hpp"

#include "platform/notification_center.hpp"
#include "platform/permissions.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra::notifications {

using platform::NotificationChannel;

void AndroidService::RequestAuthorization() {
    auto& permissions = platform::Get<platform::IPermissions>();
    if (!permissions.IsGranted(platform::kPostNotificationsPermission)) {
        permissions.Request(platform::kPostNotificationsPermission);
    }
}

Task<> AndroidService::OnInitializing() {
    auto& center = platform::Get<platform::INotificationCenter>();
    // Android 8 and later don't show a notification whose channel doesn't exist, so the channel
    // has to be registered before anything is scheduled on it.
    center.RegisterChannel({.id = kGameChannel,
                            .name = "Default Game Channel",
                            .description = "Generic notifications",
                            .importance = NotificationChannel::Importance::Default,
                            .canShowBadge = true,
                            .enableVibration = true,
                            .lockScreenVisibility = NotificationChannel::Visibility::Public});
    if (MainModule().PackageSettings().AndroidSetting.authOnLaunch) RequestAuthorization();
    center.OnReceivedEvent.Subscribe(*this, [this](const platform::PostedNotification& posted) {
        MainModule().OnNotificationReceived(AppNotification::ForAndroid(posted));
    });
    // Reached without waiting for the user's answer, so this status doesn't mean that
    // notifications are permitted.
    SetStatus(Status::Initialized);
    co_return;
}

}  // namespace vialto::nimbra::notifications
