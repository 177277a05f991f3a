/*
 * Plays the push service from the device file. Listening keeps the handlers, asks for the token
 * and schedules the planned messages; a later token request takes the same path with its own
 * callback. Each delivery goes through `Answer`, which looks up faults when it is scheduled, while
 * the online state is read only when it falls due.
 */
#include "desktop/push/desktop_push_messaging.hpp"

#include <utility>
#include <vector>

#include "base/record.hpp"

namespace vialto::desktop {
namespace {

constexpr Seconds kTokenTime = 200ms;

}  // namespace

void DesktopPushMessaging::Listen(platform::PushHandlers handlers) {
    Record("listen");
    // Kept before anything is scheduled, because a message looks up its handler here on arrival. A
    // second call replaces the handlers also for messages still under way.
    _handlers = std::move(handlers);
    DeliverToken("token", _handlers.onToken);
    for (const PlannedMessage& planned : Setting<std::vector<PlannedMessage>>("messages")) {
        platform::PushMessage message{.id = planned.id, .data = planned.data};
        if (planned.title) message.notification = {*planned.title, planned.body, planned.badge};
        // Delays count from this call, not from the message before: with 2 s and 5 s, the second
        // comes 3 s after the first.
        Send(std::move(message), planned.after);
    }
}

void DesktopPushMessaging::GetToken(std::function<void(const std::string&)> onToken) {
    DeliverToken("get_token", std::move(onToken));
}

void DesktopPushMessaging::DeliverToken(std::string_view call, std::function<void(const std::string&)> onToken) {
    Answer(call, kTokenTime, [this, call = std::string(call), onToken = std::move(onToken)](bool works) {
        const auto token = Setting<std::string>("token");
        // On failure, without a token or offline, the callback is simply not called, and nothing
        // tries again.
        if (!works || token.empty() || !ThePhone().IsOnline()) return;
        Record(call, {{"token", token}});
        onToken(token);
    });
}

void DesktopPushMessaging::Send(platform::PushMessage message, Seconds delay) {
    Answer("message", delay, [this, message = std::move(message)](bool works) {
        if (!works || !ThePhone().IsOnline()) return;
        Record("message", {{"id", message.id}});
        _handlers.onMessage(message);
    });
}

}  // namespace vialto::desktop
