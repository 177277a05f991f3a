#include "framework/analysis/analysis_setting.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "base/log.hpp"
#include "platform/facebook.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {

std::string analysis::FirebaseSetting::ToString() const {
    return " LogLevel: " + ToText(LogLevel);
}

std::string FacebookSetting::ToString() const {
    const auto& sdk = platform::Get<platform::IFacebook>();
    const std::vector<std::string> appIds = sdk.AppIds();
    return fmt::format("LogLevel:{},Facebook AppId: {},FacebookClientToken:{}", ToText(LogLevel),
                       appIds.empty() ? "" : appIds.front(), Mask(sdk.ClientToken()));
}

bool AnalysisSetting::IsValid() const {
    const auto isUnset = [](const std::string& appId) { return appId.empty() || appId == "0"; };
    if (std::ranges::any_of(platform::Get<platform::IFacebook>().AppIds(), isUnset)) {
        Log::Error("Facebook SDK has invalidate appId.");
        return false;
    }
    if (!AdjustSetting.IsValid()) Log::Error("Adjust SDK has invalidate settings.");
    if (!AppsFlyerSetting.IsValid()) Log::Error("AppsFlyer SDK has invalidate settings.");
    return AdjustSetting.IsValid() && AppsFlyerSetting.IsValid();
}

std::string AnalysisSetting::ToString() const {
    std::string text = fmt::format(
        "{}\n PrivacySetting:\n {}\n FirebaseSetting:\n   {}\nFacebookSetting: {}\nAdjustSetting:\n{}\n"
        "AppsFlyerSetting:\n{}\nPeriodicReportConfiguration:\n",
        PackageModuleSettings::ToString(), PrivacySetting.ToString(), FirebaseSetting.ToString(),
        FacebookSetting.ToString(), AdjustSetting.ToString(), AppsFlyerSetting.ToString());
    for (const ConfigKeyValue& rule : PeriodicReportConfiguration) text += rule.ToString() + '\n';
    return text;
}

}  // namespace vialto::nimbra
