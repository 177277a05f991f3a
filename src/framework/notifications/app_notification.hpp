#pragma once

#include <optional>
#include <string>

#include "base/clock.hpp"
#include "platform/notification_center.hpp"

namespace vialto::nimbra {

/// The Android channel of the app's own notifications.
inline constexpr char kGameChannel[] = "Game_Channel";
/// The source of push messages.
inline constexpr char kPushSource[] = "fcm";

/// A local notification or a push message.
struct AppNotification {
    static AppNotification ForAndroid(const platform::PostedNotification& posted);

    bool IsLocalNotification() const { return Source == kGameChannel; }

    /// Takes the source and the intent data of another report of the same notification, where it has them.
    void UpdateNotification(const AppNotification& other);

    /// The Android id in decimal, or the push message's id.
    std::string Id;
    std::string Title;
    std::string Content;
    /// What a tap carries to the app: a JSON object, or nothing.
    std::string IntentData;
    /// The Android channel, or `kPushSource`.
    std::string Source;
    std::optional<int> BadgeNumber;
    std::optional<LocalTime> SendTime;
};

}  // namespace vialto::nimbra
