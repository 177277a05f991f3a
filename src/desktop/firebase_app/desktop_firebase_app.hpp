#pragma once

#include "desktop/stand_in.hpp"
#include "platform/firebase_app.hpp"

namespace vialto::desktop {

/// Finds all of Firebase's dependencies, unless the check is made to fail.
class DesktopFirebaseApp final : public platform::IFirebaseApp, public StandIn {
public:
    explicit DesktopFirebaseApp(Phone& phone) : StandIn(phone, "firebase_app") {}

    Task<bool> CheckDependenciesAsync() override;
    Task<> FixDependenciesAsync() override;
};

}  // namespace vialto::desktop
