#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/remoteconfig/remote_config.hpp"
#include "framework/runtime/settings.hpp"
#include "platform/firebase_remote_config.hpp"

namespace vialto::nimbra {

BOOST_DEFINE_ENUM_CLASS(ValueType, String, Long, Double, Bool)

/// A key's default, which `ValueType` selects from the four.
struct DefaultConfigValue {
    /// Throws `std::out_of_range` for an unknown type, as do the two below.
    platform::IFirebaseRemoteConfig::Default Value() const;
    std::string Text() const;
    std::string ToString() const { return Key + " = " + Text(); }

    std::string Key;
    std::string LocalValueString;
    int64_t LocalValueLong = 0;
    double LocalValueDouble = 0;
    bool LocalValueBool = false;
    nimbra::ValueType ValueType = ValueType::String;
};
BOOST_DESCRIBE_STRUCT(DefaultConfigValue, (),
                      (Key, LocalValueString, LocalValueLong, LocalValueDouble, LocalValueBool, ValueType))

/// `Debug` switches the debug source on, and in an internal build the fetch's cache off.
struct RemoteConfigSetting final : PackageModuleSettings<RemoteConfigSetting> {
    bool FirebaseEnable = true;
    /// Hours for which a fetch stays good.
    double CacheExpiration = 6;
    /// Seconds that a fetch may take.
    double DefaultTimeout = 30;
    /// Sends every read to the debug source.
    bool ForceUseLocalValue = false;
    /// Of two entries with one key the later counts.
    std::vector<DefaultConfigValue> ConfigList;

    std::chrono::milliseconds CacheExpirationTimeSpan() const;
    std::chrono::milliseconds DefaultTimeoutTimeSpan() const;
    std::string ToString() const override;
};
BOOST_DESCRIBE_STRUCT(RemoteConfigSetting, (PackageModuleSettings<RemoteConfigSetting>),
                      (FirebaseEnable, CacheExpiration, DefaultTimeout, ForceUseLocalValue, ConfigList))

/// "06:00:00", with the days in front if there are any: "1.06:00:00".
std::string TimeSpanText(std::chrono::milliseconds span);

}  // namespace vialto::nimbra
