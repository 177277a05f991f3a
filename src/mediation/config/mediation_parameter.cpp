/*
 * Builds the query and the host name for the ad configuration request. The query joins the two
 * constructor values with facts about the app, device, screen and network that are read at the
 * moment of the call, so two calls may give different texts.
 */
#include "mediation/config/mediation_parameter.hpp"

#include "base/format.hpp"
#include "base/uri.hpp"
#include "engine/render/screen.hpp"
#include "framework/runtime/game_context.hpp"
#include "mediation/bridge/app_info.hpp"
#include "mediation/config/library_settings.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/util/utils2.hpp"
#include "platform/device.hpp"
#include "platform/locale.hpp"
#include "platform/services.hpp"

namespace vialto::admux {

std::string MediationParameter::ToGetParameters() const {
    // Read once for two parameters, so they agree: language "en" and region "US" give "US" and
    // "en_US".
    const std::string region = platform::Locale::OfDevice().region;
    // The casts cut the screen size to whole numbers, so a width of 1079.6 is sent as 1079.
    return BuildQuery({
        {"app_id", _appId},
        {"with_ecpm", "1"},
        {"ad_app_pkg", platform::Get<platform::IDevice>().App().id},
        {"ad_app_code", ToText(AppInfo::GetAppVersionCode())},
        {"sdk_version_name", Mediation::kVersionName},
        {"sdk_version_code", ToText(Mediation::kVersionCode)},
        {"first_open_time", ToText(AppInfo::GetAppFirstInstallTime())},
        {"ad_app_uid", AppInfo::GetDeviceId()},
        {"ad_app_brand", AppInfo::GetDeviceBrand()},
        {"ad_app_model", AppInfo::GetDeviceModel()},
        {"ad_app_os", AppInfo::GetDeviceVersionName()},
        {"ad_app_os_i", ToText(AppInfo::GetDeviceVersionCode())},
        {"phone_width", ToText(static_cast<int>(Screen::Size().x))},
        {"phone_height", ToText(static_cast<int>(Screen::Size().y))},
        {"ad_app_ver", AppInfo::GetAppVersionName()},
        {"ad_app_cc", region},
        {"ad_app_lang", _appLanguage + "_" + region},
        {"ad_app_net_status", NetworkUtils::GetNetworkStatus()},
        {"lib_ad_id", AppInfo::GetAdID()},
        {"test_mode", Mediation::Instance().TestMode() ? "1" : "0"},
    });
}

std::string DomainDistribution::DistributeDomain() {
    // Nothing is put between the two parts, so a changed prefix has to bring its own trailing dot.
    return LibrarySettings::Current().configHostPrefix + nimbra::GameContext::Domain();
}

}  // namespace vialto::admux
