/*
 * Builds local notifications and schedules them. The builder collects the content,
 * `BuildForAndroid` copies it into a sender, and `SendAtTime` schedules it and appends it to the
 * pending list that both hold by reference, so that list must outlive them.
 */
#include "framework/notifications/notifications.hpp"

#include <algorithm>
#include <stdexcept>

#include "base/record.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {

AppNotification AndroidNotificationSender::SendAtTime(LocalTime time) {
    _record.fireTime = time;
    // -1 leaves the choice to the platform, while 0 is a valid id that is asked for.
    const std::optional<int> wantedId = _id < 0 ? std::nullopt : std::optional(_id);
    const int id = platform::Get<platform::INotificationCenter>().Schedule(_record, kGameChannel, wantedId);
    return _pending.emplace_back(AppNotification::ForAndroid({id, kGameChannel, _record}));
}

NotificationBuilder& NotificationBuilder::PutExtra(const std::string& key, std::string value) {
    if (!_extras.emplace(key, std::move(value)).second) {
        throw std::invalid_argument("The notification already has the extra \"" + key + "\".");
    }
    return *this;
}

NotificationBuilder& NotificationBuilder::BadgeNumber(int number) {
    _badgeNumber = number;
    return *this;
}

// An unset badge (-1) becomes 0, and without extras the intent data stays empty instead of being
// an empty JSON object.
AndroidNotificationSender NotificationBuilder::BuildForAndroid(int notificationId) const {
    return {_pending,
            {.title = _title,
             .text = _body,
             .number = std::max(_badgeNumber, 0),
             .autoCancel = true,
             .intentData = _extras.empty() ? "" : ToJsonText(_extras)},
            notificationId};
}

}  // namespace vialto::nimbra
