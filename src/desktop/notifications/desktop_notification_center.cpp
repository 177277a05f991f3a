/*
 * Journals notification calls and fires scheduled notifications when the local clock reaches their
 * time. `Load` fills the channels, the schedule and the last id at construction, and `Store`
 * writes all three back when the channels or the schedule change. `Entry` and `Stored` are the
 * written forms; in memory the schedule holds `PostedNotification`. `DeliverDue` runs once after
 * loading and then in the input phase of the frame loop, and takes due entries out of the schedule
 * before it announces them.
 */
#include "desktop/notifications/desktop_notification_center.hpp"

#include <algorithm>
#include <vector>

#include "base/format.hpp"
#include "base/log.hpp"
#include "base/record.hpp"
#include "engine/scene/frame_loop.hpp"
#include "platform/permissions.hpp"
#include "platform/services.hpp"

namespace vialto::desktop {
namespace {

using platform::PostedNotification;

constexpr std::string_view kTimePattern = "yyyy-MM-dd HH:mm:ss.fff";

/// A notification as the journal, the state file and the device file write it.
struct Entry {
    static Entry Of(const PostedNotification& posted) {
        // The binding has to name every member in declaration order, so a member added to the
        // notification stops this from compiling until it is handled here.
        const auto& [title, text, fireTime, number, autoCancel, intentData] = posted.notification;
        return {posted.id, posted.channel, title,     text, FormatTime(fireTime, kTimePattern),
                number,    autoCancel,     intentData};
    }

    PostedNotification Posted() const {
        // An entry whose time can't be read counts as due now instead of being lost.
        const LocalTime fireTime = ParseTime(at, kTimePattern).value_or(Clock::LocalNow());
        return {id, channel, {title, text, fireTime, badge, auto_cancel, data}};
    }

    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    std::string at;
    int badge = 0;
    bool auto_cancel = false;
    std::string data;
};
// Reflection sees only the members listed here, so a new one must be added to the list as well.
BOOST_DESCRIBE_STRUCT(Entry, (), (id, channel, title, text, at, badge, auto_cancel, data))

struct Stored {
    std::set<std::string> channels;
    std::vector<Entry> scheduled;
    int last_id = 0;
};
BOOST_DESCRIBE_STRUCT(Stored, (), (channels, scheduled, last_id))

}  // namespace

DesktopNotificationCenter::DesktopNotificationCenter(Phone& phone)
    : StandIn(phone, "notifications"), _file(phone, "notifications") {
    Load();
    // What came due while the game was closed is recorded and removed, but raises no event. This
    // needs the stored schedule, and also the permissions service if something is due.
    DeliverDue(false);
    FrameLoop::On(FramePhase::Input).Subscribe(*this, [this] { DeliverDue(true); });
}

void DesktopNotificationCenter::RegisterChannel(const platform::NotificationChannel& channel) {
    Record("channel", {{"id", channel.id},
                       {"name", channel.name},
                       {"description", channel.description},
                       {"importance", channel.importance},
                       {"bypass_dnd", channel.canBypassDnd},
                       {"badge", channel.canShowBadge},
                       {"lights", channel.enableLights},
                       {"vibration", channel.enableVibration},
                       {"lock_screen", channel.lockScreenVisibility}});
    // Only a new id changes what is stored; registering a channel again is just recorded.
    if (_channels.insert(channel.id).second) Store();
}

int DesktopNotificationCenter::Schedule(const platform::Notification& notification, const std::string& channel,
                                        std::optional<int> id) {
    // Without an id from the caller, counts on from the last one and skips those still scheduled:
    // after 4, with 5 taken, it gives 6. An id from the caller replaces the entry that has it.
    while (!id) {
        if (!_scheduled.contains(++_lastId)) id = _lastId;
    }
    const PostedNotification posted{*id, channel, notification};
    Record("schedule", ToJson(Entry::Of(posted)));
    // A simulated failure schedules nothing, yet the caller gets an id as usual.
    if (!Fails("schedule")) {
        _scheduled[*id] = posted;
        Store();
    }
    return *id;
}

std::optional<PostedNotification> DesktopNotificationCenter::LastTapped() const {
    const auto tapped = Setting<Entry>("opened_by");
    // An empty channel in the setting means that no notification opened the game.
    return tapped.channel.empty() ? std::nullopt : std::optional(tapped.Posted());
}

void DesktopNotificationCenter::Load() {
    try {
        // The whole file is converted before the first member is set, so damaged JSON leaves the
        // centre empty rather than half filled.
        const auto stored = FromJson<Stored>(_file.Load());
        _channels = stored.channels;
        _lastId = stored.last_id;
        for (const Entry& entry : stored.scheduled) _scheduled[entry.id] = entry.Posted();
    } catch (const JsonError& error) {
        Log::Error(std::string("The stored notifications are damaged: ") + error.what());
    }
}

void DesktopNotificationCenter::Store() {
    Stored stored{.channels = _channels, .last_id = _lastId};
    for (const auto& [id, posted] : _scheduled) stored.scheduled.push_back(Entry::Of(posted));
    _file.Store(ToJson(stored));
}

void DesktopNotificationCenter::Cancel(std::string_view call) {
    Record(call);
    // Channels and the last id stay, so later automatic ids go on from where they were.
    _scheduled.clear();
    Store();
}

void DesktopNotificationCenter::DeliverDue(bool appIsRunning) {
    const LocalTime now = Clock::LocalNow();
    // Collected as copies first, because erasing from the map inside the loop over it would
    // invalidate the iterator.
    std::vector<PostedNotification> due;
    for (const auto& [id, posted] : _scheduled) {
        if (posted.notification.fireTime <= now) due.push_back(posted);
    }
    if (due.empty()) return;
    // Removed and stored before the events go out, so a listener that schedules the same id again
    // doesn't have its new entry erased.
    for (const PostedNotification& posted : due) _scheduled.erase(posted.id);
    Store();

    // Oldest first. The map yields ids in order and the sort is stable, so equal times stay in id
    // order: 1 at 10:05, 2 at 10:00 and 3 at 10:05 fire as 2, 1, 3.
    std::ranges::stable_sort(due, {}, [](const auto& posted) { return posted.notification.fireTime; });
    const bool permitted = platform::Get<platform::IPermissions>().IsGranted(platform::kPostNotificationsPermission);
    for (const PostedNotification& posted : due) {
        // Without the permission or a registered channel the notification is still used up and
        // recorded, with "shown" false.
        const bool shown = permitted && _channels.contains(posted.channel);
        Record("fire", {{"id", posted.id}, {"title", posted.notification.title}, {"shown", shown}});
        if (shown && appIsRunning) OnReceivedEvent.Raise(posted);
    }
}

}  // namespace vialto::desktop
