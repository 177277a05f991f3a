#pragma once

#include <string>
#include <string_view>

#include "framework/runtime/settings.hpp"

namespace vialto::nimbra {

enum class AdjustLogLevel { Verbose = 1, Debug, Info, Warn, Error, Assert, Suppress };
BOOST_DESCRIBE_ENUM(AdjustLogLevel, Verbose, Debug, Info, Warn, Error, Assert, Suppress)
BOOST_DEFINE_ENUM_CLASS(AdjustEnvironment, Sandbox, Production)

struct AdjustSetting final : PackageServiceSettings<AdjustSetting> {
    static constexpr std::string_view kSecretFields[] = {"AppToken"};

    bool IsValid() const override { return !IsBlank(AppToken); }
    std::string ToString() const;

    nimbra::LogLevel LogLevel = LogLevels::Default;
    std::string AppToken;
    nimbra::AdjustLogLevel AdjustLogLevel = nimbra::AdjustLogLevel::Verbose;
    nimbra::AdjustEnvironment AdjustEnvironment = nimbra::AdjustEnvironment::Sandbox;
};
BOOST_DESCRIBE_STRUCT(AdjustSetting, (PackageServiceSettings<AdjustSetting>),
                      (LogLevel, AppToken, AdjustLogLevel, AdjustEnvironment))

struct AppsFlyerSetting final : PackageServiceSettings<AppsFlyerSetting> {
    static constexpr std::string_view kSecretFields[] = {"DevKey"};

    bool IsValid() const override { return !DevKey.empty(); }
    std::string ToString() const;
    /// Always the framework's own.
    static std::string AppId();

    nimbra::LogLevel LogLevel = LogLevels::Default;
    std::string DevKey;
};
BOOST_DESCRIBE_STRUCT(AppsFlyerSetting, (PackageServiceSettings<AppsFlyerSetting>), (LogLevel, DevKey))

}  // namespace vialto::nimbra
