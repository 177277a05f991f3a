/*
 * Converts the settings into what the Firebase source and the log need: defaults as typed values
 * or text, and hours and seconds as milliseconds. `Text` goes through `Value`, so both follow the
 * same choice of field and fail alike on an unknown type.
 */
#include "framework/remoteconfig/remote_config_setting.hpp"

#include <stdexcept>

#include <fmt/format.h>

namespace vialto::nimbra {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

platform::IFirebaseRemoteConfig::Default DefaultConfigValue::Value() const {
    switch (ValueType) {
        case ValueType::String:
            return LocalValueString;
        case ValueType::Long:
            return LocalValueLong;
        case ValueType::Double:
            return LocalValueDouble;
        case ValueType::Bool:
            return LocalValueBool;
    }
    throw std::out_of_range("ValueType: " + EnumName(ValueType));
}

std::string DefaultConfigValue::Text() const {
    return std::visit([](const auto& value) { return ToText(value); }, Value());
}

milliseconds RemoteConfigSetting::CacheExpirationTimeSpan() const {
    // `CacheExpiration` is a double, so parts of an hour count: 0.5 gives 1,800,000 ms. Fractions
    // of a millisecond are cut off.
    return duration_cast<milliseconds>(CacheExpiration * 1h);
}

milliseconds RemoteConfigSetting::DefaultTimeoutTimeSpan() const {
    return duration_cast<milliseconds>(Seconds(DefaultTimeout));
}

std::string RemoteConfigSetting::ToString() const {
    std::vector<std::string> entries;
    entries.reserve(ConfigList.size());
    for (const DefaultConfigValue& entry : ConfigList) entries.push_back(entry.ToString());
    return FormatPattern(
        "{0}\nFirebaseEnable: {1}\n CacheExpiration: {2}\n CacheExpirationTimeSpan: {3}\n ConfigList: \n{4}",
        PackageModuleSettings::ToString(), FirebaseEnable, CacheExpiration, TimeSpanText(CacheExpirationTimeSpan()),
        Join(entries, "\n"));
}

std::string TimeSpanText(milliseconds span) {
    const auto days = span / 24h;
    // `%` and `/` run from left to right, so each part is the remainder of the next larger unit.
    // 90,061,500 ms is one day and 3,661,500 ms, which gives "1.01:01:01"; the half second is
    // dropped.
    const std::string clock = fmt::format("{:02}:{:02}:{:02}", span % 24h / 1h, span % 1h / 1min, span % 1min / 1s);
    return days > 0 ? fmt::format("{}.{}", days, clock) : clock;
}

}  // namespace vialto::nimbra
