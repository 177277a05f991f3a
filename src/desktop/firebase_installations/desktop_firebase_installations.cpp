/*
 * Hands out an installation id that is drawn once, stored and then reused by later runs.
 */
#include "desktop/firebase_installations/desktop_firebase_installations.hpp"

#include "base/random.hpp"
#include "base/text.hpp"

namespace vialto::desktop {

DesktopFirebaseInstallations::DesktopFirebaseInstallations(Phone& phone)
    : StandIn(phone, "installations"), _file(phone, "installations") {
    // Anything but a text leaves `_id` empty, which `GetIdAsync` takes as not drawn yet.
    const Json stored = _file.Load().value("id", Json());
    if (stored.is_string()) _id = stored.get<std::string>();
}

Task<std::optional<std::string>> DesktopFirebaseInstallations::GetIdAsync() {
    Record("get_id");
    if (!co_await Ask("get_id", 100ms)) co_return std::nullopt;
    if (_id.empty()) {
        // Only the first draw needs the network; a stored id is returned offline too.
        if (!ThePhone().IsOnline()) co_return std::nullopt;
        _id = ReplaceAll(Random::Guid(), "-", "");
        _file.Store({{"id", _id}});
    }
    co_return _id;
}

}  // namespace vialto::desktop
