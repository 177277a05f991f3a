// Core-event rules and the progress under them. Hours count from the record's start, and a negative end is none.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/valueevents/rules/remote_rule.hpp"

namespace vialto::nimbra {

/// Sends its event each time that every event of its group has been sent often enough.
struct CoreEventCondition : RemoteRule {
    bool InAddEventRange(double hours) const { return InWindow(hours, event_begin, event_end); }
    bool InReportRange(double hours) const { return InWindow(hours, time_limit_begin, time_limit); }
    std::string ToString() const;

    /// When inputs count.
    double event_begin = 0;
    double event_end = -1;
    /// When the event may be sent. Earlier fulfilments wait, and from the limit on nothing is counted.
    double time_limit_begin = 0;
    double time_limit = -1;
};
BOOST_DESCRIBE_STRUCT(CoreEventCondition, (RemoteRule), (event_begin, event_end, time_limit_begin, time_limit))

using CoreEventConditions = RuleList<CoreEventCondition>;

/// The counts at a fulfilment that came before its report window.
struct EventConditions {
    EventGroup DataList;
};
BOOST_DESCRIBE_STRUCT(EventConditions, (), (DataList))

struct CoreEventInfo : RuleProgress<CoreEventCondition> {
    static constexpr size_t kMostSnapshots = 50;

    /// Whether that event counts here now. Logs why not, unless it simply isn't an input.
    bool CanRecordable(const std::string& eventName, double hours) const;
    /// Whether snapshots wait and may be sent now.
    bool CheckReportTime(double hours) const;

    bool IsMatchAllConstraints() const { return Condition && CoreDict.Reaches(Condition->event_group); }
    bool InReportRange(double hours) const { return Condition && Condition->InReportRange(hours); }
    std::string GetAdjustKey() const { return Condition ? Condition->adjust_key : ""; }
    float GetMultiShotRateInCondition() const { return Condition ? Condition->multi_shots_rate : 0; }
    /// The count of each input.
    EventParameters GetConditionParameters() const;

    /// Keeps a snapshot of the counts, if there is room.
    void FlushEventGroupStorage();
    std::string ToString() const;

    /// The inputs since the last fulfilment.
    EventTally CoreDict;
    /// Oldest first.
    std::vector<EventConditions> CoreEventGroupStorage;
};
BOOST_DESCRIBE_STRUCT(CoreEventInfo, (RuleProgress<CoreEventCondition>), (CoreDict, CoreEventGroupStorage))

struct CoreEventRecord : TimedRecord {
    /// Binds this launch's rules. From then on entries stay where they are.
    void Init(const std::vector<CoreEventCondition>& rules);

    /// Whether some rule has that input.
    bool Contains(const std::string& eventName) const { return CoreEventSet.contains(eventName); }
    /// The entries on which that event counts.
    std::vector<CoreEventInfo*> FindMatchesRecords(const std::string& eventName, double hours);
    /// The entries whose snapshots are due.
    std::vector<CoreEventInfo*> FindMatchesEvents();

    std::vector<CoreEventInfo> CoreEventInfos;
    std::set<std::string> CoreEventSet;
};
BOOST_DESCRIBE_STRUCT(CoreEventRecord, (TimedRecord), (CoreEventInfos))

}  // namespace vialto::nimbra
