#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/valueevents/uservalue/revenue_info.hpp"

namespace vialto::nimbra {

class IValuePredict;

/// Which of the prediction's lists weighs a collector's rules.
enum class UserValueType { AdValue, MixValue };

/// The player's progress under the rules of one collector. Nothing ever resets it.
struct UserValueRecord : TimedRecord {
    /// Binds this launch's rules.
    void Init(const std::vector<UserValueCondition>& rules);

    void AddValue(const ValueOutlet& outlet, const IValuePredict& prediction, UserValueType type, double revenue,
                  int networkId);
    /// Sends the values that have waited and may now go. True if there were any.
    bool CheckReportTime(const ValueOutlet& outlet);
    /// True if that event has activated a rule.
    bool CheckActive(const ValueOutlet& outlet, const std::string& eventName);

    /// Whether some rule's group names that event.
    bool Contains(const std::string& eventName) const { return EventGroupNameSet.contains(eventName); }
    void RecordEvent(const std::string& eventName) { EventGroupSendThresholdTimesDict.AddOne(eventName); }

    std::vector<RevenueInfo> RevenueInfos;
    EventTally EventGroupSendThresholdTimesDict;
    /// Stored, but set anew at each launch.
    bool shouldBlock = false;

    std::set<std::string> ActivateEventNameSet;
    std::set<std::string> EventGroupNameSet;

private:
    ValueContext Context(const ValueOutlet& outlet) const;
};
BOOST_DESCRIBE_STRUCT(UserValueRecord, (TimedRecord), (RevenueInfos, EventGroupSendThresholdTimesDict, shouldBlock))

}  // namespace vialto::nimbra
