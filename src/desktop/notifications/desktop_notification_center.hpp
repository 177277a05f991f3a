/*
 * Declares a notification centre that keeps its working state in memory and a copy of it in a
 * state file.
 */
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "desktop/stand_in.hpp"
#include "desktop/state_file.hpp"
#include "platform/notification_center.hpp"

namespace vialto::desktop {

/// Keeps channels and the schedule between launches, and delivers by the local time.
class DesktopNotificationCenter final : public platform::INotificationCenter, public StandIn {
public:
    explicit DesktopNotificationCenter(Phone& phone);

    void RegisterChannel(const platform::NotificationChannel& channel) override;
    int Schedule(const platform::Notification& notification, const std::string& channel,
                 std::optional<int> id) override;
    // Both cancels empty the schedule and differ only in the call name that is recorded.
    void CancelAll() override { Cancel("cancel_all"); }
    void CancelAllScheduled() override { Cancel("cancel_scheduled"); }
    std::optional<platform::PostedNotification> LastTapped() const override;

private:
    void Load();
    void Store();
    void Cancel(std::string_view call);
    // Pass false before the game can listen: due entries are then recorded and dropped without an
    // event.
    void DeliverDue(bool appIsRunning);

    StateFile _file;
    std::set<std::string> _channels;
    // Waiting notifications by id, so each id has at most one.
    std::map<int, platform::PostedNotification> _scheduled;
    // The last id given out automatically. It is stored too, so that numbering continues after a
    // restart.
    int _lastId = 0;
};

}  // namespace vialto::desktop
