#pragma once

#include <optional>
#include <string>

#include "base/clock.hpp"
#include "base/event.hpp"

namespace vialto::platform {

struct NotificationChannel {
    enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };
    enum class Visibility { Secret = -1, Private = 0, Public = 1 };

    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    Visibility lockScreenVisibility = Visibility::Private;
};

struct Notification {
    std::string title;
    std::string text;
    LocalTime fireTime{};
    /// The badge; 0 for none.
    int number = 0;
    /// Whether a tap dismisses it.
    bool autoCancel = false;
    /// What a tap carries to the app.
    std::string intentData;
};

/// A notification that the phone has accepted.
struct PostedNotification {
    int id = 0;
    std::string channel;
    Notification notification;
};

/// The phone's local notifications, which outlive the app's process. Main thread only.
class INotificationCenter {
public:
    virtual ~INotificationCenter() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;

    /// Returns the id: the one given, whose earlier notification is replaced, or else a new one.
    virtual int Schedule(const Notification& notification, const std::string& channel, std::optional<int> id) = 0;
    /// Those that are shown and those that are scheduled.
    virtual void CancelAll() = 0;
    virtual void CancelAllScheduled() = 0;

    /// The notification whose tap last opened or resumed the app.
    virtual std::optional<PostedNotification> LastTapped() const = 0;

    /// Raised for each one that is delivered while the app runs.
    Event<const PostedNotification&> OnReceivedEvent;
};

}  // namespace vialto::platform
