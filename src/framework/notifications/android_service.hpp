#pragma once

#include "framework/notifications/notifications_module.hpp"
#include "framework/runtime/package_service.hpp"

namespace vialto::nimbra::notifications {

/// Registers the game's channel and passes on the local notifications that the phone delivers.
class AndroidService final : public PackageService<NotificationsModule>, public INotificationsService {
public:
    using PackageService::PackageService;

    bool Enable() const override { return MainModule().PackageSettings().AndroidSetting.Enable; }

    /// Asks for the permission unless it has been granted. The answer isn't awaited.
    static void RequestAuthorization();

private:
    Task<> OnInitializing() override;
};

}  // namespace vialto::nimbra::notifications
