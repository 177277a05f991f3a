/*
 * Schedules a weekly round of local reminders, one for each pair of day and time of day.
 * `InitNotifications` waits for the service, then the registration clears the old reminders and
 * builds each new one from a text key and a computed time. Texts are looked up at that moment, so
 * a later change of language needs another call.
 */
#include "game/data/notification_util.hpp"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <string>

#include "base/clock.hpp"
#include "base/format.hpp"
#include "framework/notifications/notifications.hpp"
#include "framework/runtime/n.hpp"
#include "game/data/delay_util.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/log_utils.hpp"

namespace vialto::game::NotificationUtil {
namespace {

using nimbra::INotifications;
using std::chrono::weekday;

/// As the text keys spell them, from Sunday.
constexpr std::array kDayNames = {"sun", "mon", "tues", "wed", "thur", "fri", "sat"};
// The position also numbers the text keys: 16:00 is 1 and 20:00 is 2.
constexpr std::array kTimesOfDay = {16h, 20h};

LocalTime CalculateTime(weekday dayOfWeek, size_t index) {
    const LocalTime now = Clock::LocalNow();
    const auto today = std::chrono::floor<std::chrono::days>(now);
    // Subtracting weekdays gives 0 to 6 days, never a negative number. On a Wednesday, Monday is 5
    // days ahead and Wednesday is today.
    const LocalTime time = today + (dayOfWeek - weekday(today)) + kTimesOfDay[index];
    // A time already past, or exactly now, moves on a week. On Wednesday at 17:00, Wednesday's
    // 16:00 slot goes to next week and its 20:00 slot stays today.
    return time > now ? time : time + std::chrono::weeks(1);
}

void BuildAndroidNotification(INotifications& service, const std::string& title, const std::string& body,
                              LocalTime time) {
    constexpr int kAnyId = -1;
    service.CreateNotification(title, body)
        .BadgeNumber(1)
        .PutExtra("item1", "item2")
        .BuildForAndroid(kAnyId)
        .SendAtTime(time);
    LogUtils::NotificationLog(fmt::format("Register notification in {}Z, title is {}, body is {}",
                                          FormatTime(time, "yyyy-MM-dd HH:mm:ss"), title, body));
}

void RegisterNotifications() {
    INotifications& service = *nimbra::N::Resolve<INotifications>();
    // Clearing comes first, or each call would add another fourteen to those still pending.
    service.CancelAllNotifications();
    service.CancelAllPendingNotifications();
    for (unsigned day = 0; day < kDayNames.size(); ++day) {
        for (size_t index = 0; index < kTimesOfDay.size(); ++index) {
            // Tuesday at 20:00 gives "Notification_tues_2", to which "_title" and "_des" are
            // added.
            const std::string key = fmt::format("Notification_{}_{}", kDayNames[day], index + 1);
            BuildAndroidNotification(service, LanguageSettings::GetLocalContent(key + "_title"),
                                     LanguageSettings::GetLocalContent(key + "_des"),
                                     CalculateTime(weekday(day), index));
        }
    }
}

}  // namespace

void InitNotifications() {
    // The registration dereferences the service without a check, so it relies on this condition
    // having held.
    DelayUtil::DoWait([] { return nimbra::N::Resolve<INotifications>() != nullptr; }, RegisterNotifications);
}

}  // namespace vialto::game::NotificationUtil
