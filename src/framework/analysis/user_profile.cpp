#include "framework/analysis/user_profile.hpp"

#include <fmt/format.h>

#include "framework/analysis/android_platform_service.hpp"
#include "framework/analysis/profile_editor.hpp"
#include "framework/runtime/n.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {

UserProfile UserProfile::GetDefault() {
    // With the version code, so that asking whether its user is new doesn't mark them as old for good.
    return {.firstOpenTime = TimeUtil::TimeMilliseconds(),
            .firstInstallVersion = platform::Get<platform::IDevice>().App().version,
            .firstInstallVersionCode = ApplicationExtension::GetAppVersionCode()};
}

bool UserProfile::IsNewUser() const {
    return ProfileEditor::IsNewUser(*this);
}

std::string UserProfile::ToString() const {
    return fmt::format(
        "activeDays: {}, lastActiveDays: {}, firstOpenTime: {}, firstInstallVersion: {}, firstInstallVersionCode: {}, "
        "firstInstallTime: {}",
        activeDays, lastActiveDays, firstOpenTime, firstInstallVersion, firstInstallVersionCode, firstInstallTime);
}

}  // namespace vialto::nimbra
