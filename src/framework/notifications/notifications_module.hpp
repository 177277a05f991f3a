#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.hpp"
#include "framework/notifications/notifications.hpp"
#include "framework/notifications/notifications_setting.hpp"
#include "framework/runtime/package.hpp"

namespace vialto::nimbra {

class ICondition;

/// A back-end of the notifications package.
class INotificationsService : public virtual IService {
public:
    virtual void OnForeground() {}
    virtual void OnBackground() {}
};

/// Schedules local notifications, receives push messages, and tells analytics what opened the app. It needs the
/// analytics package to start, but not to schedule.
class NotificationsModule final : public PackageModuleBenchmark<NotificationsSetting>, public INotifications {
public:
    std::string Id() const override { return "Notifications"; }

    NotificationBuilder CreateNotification(std::string title, std::string body) override;
    void CancelAllNotifications() override;
    void CancelAllPendingNotifications() override;

    /// Scheduled by this process, and not yet delivered, expired or cancelled.
    const std::vector<AppNotification>& PendingNotifications() const { return _pending; }
    /// The one whose tap last opened or resumed the app.
    static std::optional<AppNotification> GetLastNotification();

    /// The back-ends that are a `T`.
    template <class T>
    std::vector<T*> GetServices() const {
        std::vector<T*> found;
        for (const auto& service : _services) {
            if (auto* match = dynamic_cast<T*>(service.get())) found.push_back(match);
        }
        return found;
    }

    /// For the back-ends. A push message can be reported twice, so its first report waits a moment for the second.
    void OnNotificationReceived(const AppNotification& notification);

    /// One was delivered while the app runs.
    Event<const AppNotification&> OnReceiveNotification;
    /// The app was opened or resumed from one not seen before.
    Event<const AppNotification&> OnClickedNotification;
    /// A pending one's time passed without its being delivered.
    Event<const AppNotification&> OnExpiredNotification;

private:
    Task<> InitAsync() override;
    void OnFocusChanged(bool focused);
    void OnForegrounding();
    void OnFocused();
    void UpdateNotifications();
    bool RemovePending(const std::string& id);
    Task<> DelayFireNotification(std::string id);

    std::vector<AppNotification> _pending;
    std::map<std::string, AppNotification> _awaitingDuplicate;
    std::vector<std::unique_ptr<INotificationsService>> _services;
    std::shared_ptr<ICondition> _analysisCondition;
    std::string _lastNotificationId;
    bool _firstOpened = true;
    Subscription _focus;
    Subscription _frames;
};

}  // namespace vialto::nimbra
