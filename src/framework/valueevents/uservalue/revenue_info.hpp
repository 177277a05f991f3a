// Value rules and the progress under one. Hours count from the record's start, and a negative end is none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/valueevents/rules/remote_rule.hpp"

namespace vialto::nimbra {

class IAnalysis;
class IAttribution;
class IReportConfig;

/// Fires each time that ad revenue has added up to its threshold. The event waits until the report window is open, the
/// rule is activated, and the events of its group have been sent often enough.
struct UserValueCondition : RemoteRule {
    bool Accepts(int networkId) const;
    bool InReportRange(double hours) const { return InWindow(hours, time_limit_begin, time_limit); }

    /// Throws `JsonError` for a rate that is no finite number.
    void AfterLoad() const;

    /// A negative one is never reached.
    double value_threshold = -1;
    /// What revenue is multiplied by.
    float value_rate = 1;
    /// When revenue counts.
    int value_begin = 0;
    int value_end = -1;
    /// When the event may be sent.
    int time_limit_begin = 0;
    int time_limit = -1;
    /// An analytics event that must have been seen first.
    std::string activate_event_name;
    /// The networks whose revenue counts. Absent is all, and empty is none.
    std::optional<std::vector<int>> target_platforms;
};
BOOST_DESCRIBE_STRUCT(UserValueCondition, (RemoteRule),
                      (value_threshold, value_rate, value_begin, value_end, time_limit_begin, time_limit,
                       activate_event_name, target_platforms))

using UserValueConditions = RuleList<UserValueCondition>;

/// Where the events of one collector go.
struct ValueOutlet {
    IAnalysis& analysis;
    /// May be null.
    IAttribution* attribution;
    /// The collector's remote key.
    std::string source;
};

/// What an entry needs to know of its record, for the length of one call.
struct ValueContext {
    const ValueOutlet& outlet;
    const EventTally& sentEvents;
    double hours;
    bool shouldBlock;
};

/// Its events come back to the collectors inside the call that sends them, so values are always taken out first.
struct RevenueInfo : RuleProgress<UserValueCondition> {
    static constexpr size_t RevenueStorageLimit = 256;

    /// `predicted` may be null.
    void AddValue(const ValueContext& context, double revenue, int networkId, const IReportConfig* predicted);
    /// True if values waited and have been sent.
    bool TrySendStorage(const ValueContext& context);
    /// For an event that activates some rule. True if it has activated this one, as it does one that names none.
    bool CheckActive(const ValueContext& context, const std::string& eventName);

    std::string ToString() const;

    /// Since the last firing.
    double TotalRevenue = 0;
    bool IsActivated = false;
    /// The values of firings that couldn't be sent yet, oldest first.
    std::vector<double> RevenueStorage;

private:
    bool TakesRevenue(const ValueContext& context, int networkId) const;
    bool AwaitsActivation() const { return !IsActivated && !Condition->activate_event_name.empty(); }
    bool CheckEventGroupThreshold(const ValueContext& context) const;
    bool MaySend(const ValueContext& context) const;
    void StorageRevenue(double value);
    void SendEvent(const ValueOutlet& outlet, double value) const;
};
BOOST_DESCRIBE_STRUCT(RevenueInfo, (RuleProgress<UserValueCondition>), (TotalRevenue, IsActivated, RevenueStorage))

}  // namespace vialto::nimbra
