/*
 * Converts a posted Android notification to the app's own form and merges later reports of it.
 */
#include "framework/notifications/app_notification.hpp"

namespace vialto::nimbra {

AppNotification AppNotification::ForAndroid(const platform::PostedNotification& posted) {
    const platform::Notification& record = posted.notification;
    return {.Id = std::to_string(posted.id),
            .Title = record.title,
            .Content = record.text,
            .IntentData = record.intentData,
            .Source = posted.channel,
            .BadgeNumber = record.number,
            .SendTime = record.fireTime};
}

void AppNotification::UpdateNotification(const AppNotification& other) {
    // A report with another id is ignored. Empty fields never erase known ones, and title,
    // content, badge and time stay as they were.
    if (other.Id != Id) return;
    if (!other.Source.empty()) Source = other.Source;
    if (!other.IntentData.empty()) IntentData = other.IntentData;
}

}  // namespace vialto::nimbra
