#pragma once

#include <string>

#include "desktop/stand_in.hpp"
#include "desktop/state_file.hpp"
#include "platform/permissions.hpp"

namespace vialto::desktop {

/// Answers for the player as the device file says, and remembers what was granted.
class DesktopPermissions final : public platform::IPermissions, public StandIn {
public:
    explicit DesktopPermissions(Phone& phone);

    bool IsGranted(const std::string& permission) const override { return _granted.contains(permission); }
    void Request(const std::string& permission) override;
    void StartCompat() override { Record("startCompat"); }

private:
    StateFile _file;
    Json _granted;
};

}  // namespace vialto::desktop
