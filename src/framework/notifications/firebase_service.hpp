#pragma once

#include "framework/notifications/notifications_module.hpp"
#include "framework/runtime/package_service.hpp"
#include "platform/push_messaging.hpp"

namespace vialto::nimbra::notifications {

/// Passes on the push messages that have something to show, once Firebase is usable.
class FirebaseService final : public PackageService<NotificationsModule>, public INotificationsService {
public:
    using PackageService::PackageService;

    bool Enable() const override { return MainModule().PackageSettings().FirebaseSetting.Enable; }

private:
    Task<> OnInitializing() override;
    void OnMessage(const platform::PushMessage& message) const;
};

}  // namespace vialto::nimbra::notifications
