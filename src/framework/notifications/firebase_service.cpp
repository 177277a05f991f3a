/*
 * Passes push messages to the notifications module as `AppNotification` values marked with
 * `kPushSource`. The listener is registered only after Firebase has been initialized successfully;
 * on failure the service ends in `InitializeFailed` and receives nothing.
 */
#include "framework/notifications/firebase_service.hpp"

#include "base/record.hpp"
#include "base/text.hpp"
#include "framework/runtime/firebase_util.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra::notifications {

Task<> FirebaseService::OnInitializing() {
    if (co_await FirebaseUtil::Instance().Initialize() != InitResult::Success) {
        SetStatus(Status::InitializeFailed);
        co_return;
    }
    platform::Get<platform::IPushMessaging>().Listen({
        // The token itself is a secret.
        .onToken =
            [this](const std::string& /*token*/) { MainModule().Logger()->Debug("Received Registration Token: "); },
        .onMessage = [this](const platform::PushMessage& message) { OnMessage(message); },
    });
    SetStatus(Status::Initialized);
}

void FirebaseService::OnMessage(const platform::PushMessage& message) const {
    // A message that carries only data has no title or body to show, and is dropped here.
    if (!message.notification) return;
    // The badge arrives as text: "3" becomes 3, and text that isn't a number becomes 0, so the
    // field is always set. `SendTime` is the phone's clock on receipt, not the time at which the
    // sender sent it.
    MainModule().OnNotificationReceived({.Id = message.id,
                                         .Title = message.notification->title,
                                         .Content = message.notification->body,
                                         .IntentData = ToJsonText(message.data),
                                         .Source = kPushSource,
                                         .BadgeNumber = ParseInt(message.notification->badge).value_or(0),
                                         .SendTime = Clock::LocalNow()});
}

}  // namespace vialto::nimbra::notifications
