#pragma once

#include "desktop/stand_in.hpp"
#include "desktop/state_file.hpp"
#include "platform/firebase_installations.hpp"

namespace vialto::desktop {

/// Draws the installation's id when it is first asked for, which needs the network.
class DesktopFirebaseInstallations final : public platform::IFirebaseInstallations, public StandIn {
public:
    explicit DesktopFirebaseInstallations(Phone& phone);

    Task<std::optional<std::string>> GetIdAsync() override;

private:
    StateFile _file;
    std::string _id;
};

}  // namespace vialto::desktop
