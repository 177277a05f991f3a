#include "desktop/stand_ins.hpp"

#include <memory>

#include "desktop/device/desktop_address_opener.hpp"
#include "desktop/device/desktop_clipboard.hpp"
#include "desktop/device/desktop_device.hpp"
#include "desktop/device/desktop_preferences.hpp"
#include "desktop/http/desktop_http_client.hpp"
#include "platform/services.hpp"

namespace vialto::desktop {
namespace {

template <class Interface, class Implementation>
std::shared_ptr<Implementation> Install(Phone& phone) {
    auto standIn = std::make_shared<Implementation>(phone);
    platform::Provide<Interface>(standIn);
    return standIn;
}

}  // namespace

void InstallStandIns(Phone& phone) {
    // The phone itself comes first: the others ask it for facts.
    Install<platform::IDevice, DesktopDevice>(phone);
    Install<platform::IPreferences, DesktopPreferences>(phone);
    Install<platform::IClipboard, DesktopClipboard>(phone);
    Install<platform::IAddressOpener, DesktopAddressOpener>(phone);
    Install<platform::IHttpClient, DesktopHttpClient>(phone);

    // Outside services
}

}  // namespace vialto::desktop
