#pragma once

namespace vialto::game::NotificationUtil {

/// Replaces the pending reminders with the coming week's fourteen, at 16:00 and 20:00 local time, in the current
/// language. Waits, a frame at a time, until there is a notifications service.
void InitNotifications();

}  // namespace vialto::game::NotificationUtil
