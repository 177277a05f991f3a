#pragma once

#include <cstdint>
#include <string>

#include <boost/describe.hpp>

namespace vialto::nimbra {

/// The moment from which a periodic-report rule counts.
BOOST_DEFINE_ENUM_CLASS(TickType, FirstOpenTime, FirstInstallTime, LastUpdateTime, FirstSendTime)

/// A periodic-report rule: the event named `Key` is sent only until `Duration` hours after the anchor.
struct ConfigKeyValue {
    /// A rule without a name or a duration has no effect.
    bool IsValid() const;
    std::string ToString() const;

    std::string Key;
    nimbra::TickType TickType = nimbra::TickType::FirstOpenTime;
    std::int64_t Duration = 0;
};
BOOST_DESCRIBE_STRUCT(ConfigKeyValue, (), (Key, TickType, Duration))

struct PeriodCondition {
    /// True while the event may still be sent.
    static bool Test(const ConfigKeyValue& rule);

    /// In UTC milliseconds; negative while unknown. The first question about `FirstSendTime` starts that period.
    static std::int64_t GetTimestampByTickType(TickType type, const std::string& eventName);
};

}  // namespace vialto::nimbra
