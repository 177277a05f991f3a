/*
 * Serves the install referrer and the deep link campaign from settings, and builds the query and
 * user agent of a lookup request from the device's facts.
 */
#include "desktop/attribution/desktop_install_referrer.hpp"

#include <fmt/format.h>

#include "base/uri.hpp"
#include "base/workers.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::desktop {

// The callback is held by reference through the delay and the worker's run, so it must live until
// one of its methods has returned.
void DesktopInstallReferrer::GetReferrer(platform::IReferrerCallback& callback) {
    constexpr Seconds kStoreTime = 300ms;
    Record("get");
    Answer("get", kStoreTime, [this, &callback](bool works) {
        // The setting is read here, before the worker starts, so the worker needs nothing from
        // this object.
        Workers::Run([&callback, works, referrer = Setting<std::string>("referrer")] {
            works ? callback.onSuccess(referrer) : callback.onError("The store is unavailable");
        });
    });
}

std::string DesktopInstallReferrer::DeepLinkCampaign() {
    Record("deep_link_campaign");
    return Fails("deep_link_campaign") ? "" : Setting<std::string>("deep_link_campaign");
}

std::string DesktopInstallReferrer::LookupQueryStart() const {
    const auto& device = platform::Get<platform::IDevice>();
    return '?' + BuildQuery({{"advertising_id", device.System().advertisingId},
                             {"app_version", device.App().version},
                             {"os_version", device.System().osVersion}});
}

std::string DesktopInstallReferrer::LookupUserAgent() const {
    const auto& device = platform::Get<platform::IDevice>();
    // For example "com.example.game/2.1 (Android 13; en_US; Phone)".
    return fmt::format("{}/{} (Android {}; {}; {})", device.App().id, device.App().version, device.System().osVersion,
                       device.LocaleName(), device.System().model);
}

}  // namespace vialto::desktop
