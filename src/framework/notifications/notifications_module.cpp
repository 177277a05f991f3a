/*
 * Keeps the list of scheduled notifications in step with what the platform delivers, and turns
 * taps, deliveries and expiries into events. Starting hooks focus changes and frame updates: focus
 * drives the back-ends and the check for a new tap, while the frame hook sweeps out pending
 * entries whose time has passed. Back-ends report deliveries through `OnNotificationReceived`,
 * which raises the event at once or parks the message under its id until a second report or a
 * delay settles it.
 */
#include "framework/notifications/notifications_module.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/scene/wait.hpp"
#include "framework/analysis/analysis.hpp"
#include "framework/notifications/android_service.hpp"
#include "framework/notifications/firebase_service.hpp"
#include "framework/runtime/app_handler_context.hpp"
#include "framework/runtime/n.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

constexpr Seconds kDuplicateWindow = 2s;

platform::INotificationCenter& Center() {
    return platform::Get<platform::INotificationCenter>();
}

std::string_view LaunchOrigin(const std::optional<AppNotification>& tapped) {
    if (!tapped) return "other";
    return tapped->IsLocalNotification() ? "local_push" : kPushSource;
}

}  // namespace

Task<> NotificationsModule::InitAsync() {
    auto* analysis = N::Resolve<IAnalysis>();
    if (!analysis) throw std::logic_error("Notifications need the analytics package.");
    // The predicate holds for Firebase alone. `OnFocused` sends the launch event through this
    // condition.
    _analysisCondition = analysis->CreateCondition([](Platform platform) { return platform == Platform::Firebase; });

    _services.push_back(std::make_unique<notifications::FirebaseService>(*this));
    _services.push_back(std::make_unique<notifications::AndroidService>(*this));
    for (const auto& service : _services) service->Init();

    _focus = AppHandlerContext::Instance().OnApplicationFocusEvent.Subscribe([this](bool on) { OnFocusChanged(on); });
    _frames = IContext::HostContext().OnUpdateEvent([this] { UpdateNotifications(); });
    SetStatus(Status::Initialized);
    // Only the back-ends hear of the foreground here. The tap check and the launch event wait for
    // the first focus event that reports true.
    OnForegrounding();
    co_return;
}

NotificationBuilder NotificationsModule::CreateNotification(std::string title, std::string body) {
    return {_pending, std::move(title), std::move(body)};
}

void NotificationsModule::CancelAllNotifications() {
    _pending.clear();
    Center().CancelAll();
}

void NotificationsModule::CancelAllPendingNotifications() {
    _pending.clear();
    Center().CancelAllScheduled();
}

std::optional<AppNotification> NotificationsModule::GetLastNotification() {
    const auto tapped = Center().LastTapped();
    return tapped ? std::optional(AppNotification::ForAndroid(*tapped)) : std::nullopt;
}

void NotificationsModule::OnFocusChanged(bool focused) {
    if (focused) {
        OnForegrounding();
        OnFocused();
    } else {
        for (const auto& service : _services) service->OnBackground();
    }
}

void NotificationsModule::OnForegrounding() {
    for (const auto& service : _services) service->OnForeground();
}

void NotificationsModule::OnFocused() {
    // Cleared on the first focus, so later ones still look for a tap but send no second launch
    // event.
    const bool first = std::exchange(_firstOpened, false);
    const std::optional<AppNotification> tapped = GetLastNotification();
    // Comparing ids keeps one tap from being raised again at the next focus. The id is stored
    // before the event is raised, so a listener that leads back here finds it already seen.
    if (tapped && tapped->Id != _lastNotificationId) {
        _lastNotificationId = tapped->Id;
        OnClickedNotification.Raise(*tapped);
    }
    if (first) _analysisCondition->SendEvent("lib_app_launch", {{"from", LaunchOrigin(tapped)}, {"item", "unknown"}});
}

void NotificationsModule::UpdateNotifications() {
    // An entry without a `SendTime` never expires. The clock is read once for both passes below;
    // with two readings an entry could be erased without being reported.
    const auto hasExpired = [now = Clock::LocalNow()](const AppNotification& pending) {
        return pending.SendTime && *pending.SendTime < now;
    };
    // The list is settled before any listener runs, as one may schedule or cancel.
    std::vector<AppNotification> expired;
    // Walks backwards, so the latest added is reported first: with A, B and C pending and A and C
    // expired, the events come as C, then A, and B stays.
    std::copy_if(_pending.rbegin(), _pending.rend(), std::back_inserter(expired), hasExpired);
    std::erase_if(_pending, hasExpired);
    for (const AppNotification& notification : expired) OnExpiredNotification.Raise(notification);
}

void NotificationsModule::OnNotificationReceived(const AppNotification& notification) {
    // Taken out whichever branch follows, so that a delayed routine which wakes later finds
    // nothing under this id.
    auto earlier = _awaitingDuplicate.extract(notification.Id);
    // `RemovePending` must stand first: `||` would skip it for a local notification, which would
    // then stay in the list and be raised as expired later.
    if (RemovePending(notification.Id) || notification.IsLocalNotification()) {
        OnReceiveNotification.Raise(notification);
    } else if (earlier) {
        // The second report is merged into the parked first one, and a single event covers both.
        earlier.mapped().UpdateNotification(notification);
        OnReceiveNotification.Raise(earlier.mapped());
    } else {
        _awaitingDuplicate.emplace(notification.Id, notification);
        IContext::HostContext().StartFrameStepRoutine(DelayFireNotification(notification.Id));
    }
}

bool NotificationsModule::RemovePending(const std::string& id) {
    // Of several entries with this id only the last added goes. In [x, y, x] the match for x is
    // index 2, and stepping once before `base()` gives the forward iterator to that same element,
    // not the one after it.
    const auto latest = std::ranges::find(_pending.rbegin(), _pending.rend(), id, &AppNotification::Id);
    if (latest == _pending.rend()) return false;
    _pending.erase(std::next(latest).base());
    return true;
}

// The id is taken by value, since the coroutine goes on after the caller's notification may be
// gone.
Task<> NotificationsModule::DelayFireNotification(std::string id) {
    co_await Delay(kDuplicateWindow);
    if (const auto only = _awaitingDuplicate.extract(id)) OnReceiveNotification.Raise(only.mapped());
}

}  // namespace vialto::nimbra
