#pragma once

#include <string>
#include <vector>

#include "base/json.hpp"
#include "framework/notifications/app_notification.hpp"
#include "framework/runtime/api.hpp"

namespace vialto::nimbra {

/// A notification that only lacks its time.
class AndroidNotificationSender {
public:
    /// Schedules it on the game's channel.
    AppNotification SendAtTime(LocalTime time);

private:
    friend class NotificationBuilder;
    AndroidNotificationSender(std::vector<AppNotification>& pending, platform::Notification record, int id)
        : _pending(pending), _record(std::move(record)), _id(id) {}

    std::vector<AppNotification>& _pending;
    platform::Notification _record;
    int _id;
};

///     notifications.CreateNotification(title, body).BadgeNumber(1).BuildForAndroid(-1).SendAtTime(time);
class NotificationBuilder {
public:
    /// Adds a pair to what a tap carries to the app. Throws `std::invalid_argument` for a key that is there already.
    NotificationBuilder& PutExtra(const std::string& key, std::string value);
    NotificationBuilder& BadgeNumber(int number);

    /// A negative id lets the platform choose one.
    AndroidNotificationSender BuildForAndroid(int notificationId) const;

private:
    friend class NotificationsModule;
    NotificationBuilder(std::vector<AppNotification>& pending, std::string title, std::string body)
        : _pending(pending), _title(std::move(title)), _body(std::move(body)) {}

    std::vector<AppNotification>& _pending;
    std::string _title;
    std::string _body;
    OrderedMap<std::string, std::string> _extras;
    int _badgeNumber = -1;
};

/// The notifications package. Main thread only.
class INotifications : public virtual IAPI {
public:
    virtual NotificationBuilder CreateNotification(std::string title, std::string body) = 0;
    /// Those that are shown and those that are scheduled.
    virtual void CancelAllNotifications() = 0;
    /// Only those that are scheduled.
    virtual void CancelAllPendingNotifications() = 0;
};

}  // namespace vialto::nimbra
