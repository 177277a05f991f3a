#pragma once

#include <string>
#include <vector>

#include "framework/analysis/period_condition.hpp"
#include "framework/attribution/attribution_settings.hpp"
#include "framework/consent/privacy_setting.hpp"
#include "framework/logging/logger.hpp"
#include "framework/runtime/settings.hpp"

namespace vialto::nimbra {

namespace analysis {

struct FirebaseSetting {
    static constexpr bool Enable = true;

    std::string ToString() const;

    nimbra::LogLevel LogLevel = LogLevels::Default;
};
BOOST_DESCRIBE_STRUCT(FirebaseSetting, (), (LogLevel))

}  // namespace analysis

struct FacebookSetting {
    static constexpr bool Enable = true;

    /// With the SDK's app id, and its client token masked.
    std::string ToString() const;

    nimbra::LogLevel LogLevel = LogLevels::Default;
};
BOOST_DESCRIBE_STRUCT(FacebookSetting, (), (LogLevel))

/// The settings of analytics, and of the attribution and privacy packages beside it.
struct AnalysisSetting final : PackageModuleSettings<AnalysisSetting> {
    /// Logs an error for each SDK that lacks its id or key.
    bool IsValid() const override;
    std::string ToString() const override;

    nimbra::PrivacySetting PrivacySetting;
    analysis::FirebaseSetting FirebaseSetting;
    nimbra::FacebookSetting FacebookSetting;
    nimbra::AdjustSetting AdjustSetting;
    nimbra::AppsFlyerSetting AppsFlyerSetting;
    std::vector<ConfigKeyValue> PeriodicReportConfiguration;
};
BOOST_DESCRIBE_STRUCT(AnalysisSetting, (PackageModuleSettings<AnalysisSetting>),
                      (PrivacySetting, FirebaseSetting, FacebookSetting, AdjustSetting, AppsFlyerSetting,
                       PeriodicReportConfiguration))

/// One logger for each SDK, with the mask from its settings.
struct PlatformLoggers {
    static AnalysisSetting& Setting() { return AnalysisSetting::LoadSettings(); }

    static Logger FirebaseLogger() { return LogUtils::Provide("Firebase", Setting().FirebaseSetting.LogLevel); }
    static Logger FacebookLogger() { return LogUtils::Provide("Facebook", Setting().FacebookSetting.LogLevel); }
    static Logger AdjustLogger() { return LogUtils::Provide("Adjust", Setting().AdjustSetting.LogLevel); }
    static Logger AppsFlyerLogger() { return LogUtils::Provide("AppsFlyer", Setting().AppsFlyerSetting.LogLevel); }
};

}  // namespace vialto::nimbra
