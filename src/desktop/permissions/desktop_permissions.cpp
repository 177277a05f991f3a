/*
 * Records permission requests and keeps the granted ones in a state file, read back at
 * construction.
 */
#include "desktop/permissions/desktop_permissions.hpp"

namespace vialto::desktop {

DesktopPermissions::DesktopPermissions(Phone& phone)
    : StandIn(phone, "permissions"), _file(phone, "permissions"), _granted(_file.Load()) {}

void DesktopPermissions::Request(const std::string& permission) {
    Record("request", {{"permission", permission}});
    Answer("request", 0s, [this, permission](bool works) {
        // `IsGranted` looks only for the key, so a refusal must store nothing: even a stored false
        // would count as granted.
        if (!works || !Setting<bool>("grant")) return;
        _granted[permission] = true;
        _file.Store(_granted);
    });
}

}  // namespace vialto::desktop
