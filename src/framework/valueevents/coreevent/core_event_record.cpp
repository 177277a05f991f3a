/*
 * Decides which rules an event advances and which stored snapshots may go out. Init binds the
 * rules to the saved entries and collects their input names; after that the two Find methods walk
 * the entries, ask CanRecordable or CheckReportTime of each, and hand out pointers into
 * CoreEventInfos. The caller changes the entries through these pointers, so the vector must not
 * grow, shrink or be bound again while they are held.
 */
#include "framework/valueevents/coreevent/core_event_record.hpp"

#include "base/format.hpp"
#include "framework/valueevents/value_event_settings.hpp"

namespace vialto::nimbra {
namespace {

constexpr char kNoRule[] = "[{0}] CoreEventCondition is null";

/// Logs why something isn't done, and gives false.
template <class... Args>
bool Refuse(std::string_view pattern, const Args&... arguments) {
    CoreEventLogger::Instance().Debug(FormatPattern(pattern, arguments...));
    return false;
}

}  // namespace

std::string CoreEventCondition::ToString() const {
    return FormatPattern(
        "{{event_key:{0}, event_name:{1}, multi_shots_rate:{2}, time_limit:{3}, single_event:{4}, "
        "event_group:{{{5}}} }}",
        event_key, event_name, multi_shots_rate, time_limit, single_event, JoinGroup(event_group, ", "));
}

bool CoreEventInfo::CanRecordable(const std::string& eventName, double hours) const {
    if (!Condition) return Refuse(kNoRule, EventName);
    const CoreEventCondition& rule = *Condition;
    // Comes before the input test, so a rule that lists its own event counts nothing at all,
    // whichever event arrives.
    if (rule.CountsItself()) {
        return Refuse("[{0}] CoreEventCondition's event group contains the event name itself", EventName);
    }
    if (!rule.Contains(eventName)) return false;
    if (IsSpent()) return Refuse("[{0}] Is SingleEvent And IsAced", EventName);
    if (!rule.InAddEventRange(hours)) {
        return Refuse("[{0}] Not In ValueRange [{1}, {2}] <- [{3}]", EventName, rule.event_begin, rule.event_end,
                      hours);
    }
    // Applies besides the counting window above. With a limit of 24, an input at 23.9 hours counts
    // and one at 24 doesn't; a negative limit never refuses.
    if (rule.time_limit >= 0 && hours >= rule.time_limit) return Refuse("[{0}] TimeLimit [{1}]", EventName, hours);
    return true;
}

bool CoreEventInfo::CheckReportTime(double hours) const {
    // Tested first, so an entry with nothing waiting is passed over without a log line, even if it
    // has no rule.
    if (CoreEventGroupStorage.empty()) return false;
    return Condition ? Condition->InReportRange(hours) : Refuse(kNoRule, EventName);
}

EventParameters CoreEventInfo::GetConditionParameters() const {
    return Condition ? ToEventParameters(CoreDict.CountsOf(Condition->event_group)) : EventParameters();
}

void CoreEventInfo::FlushEventGroupStorage() {
    // At 50 snapshots the newest is dropped and the older ones stay. Without a rule there is no
    // group to count by.
    if (!Condition || CoreEventGroupStorage.size() >= kMostSnapshots) return;
    CoreEventGroupStorage.push_back({CoreDict.CountsOf(Condition->event_group)});
}

std::string CoreEventInfo::ToString() const {
    return FormatPattern("{{EventKey:{0}, EventName:{1}, CoreEventCondition:{2}}}", EventKey(), EventName,
                         Condition ? Condition->ToString() : "");
}

void CoreEventRecord::Init(const std::vector<CoreEventCondition>& rules) {
    BindRules(CoreEventInfos, rules);
    // The set isn't among the record's described fields, so it is built anew from the rules at
    // each launch.
    CoreEventSet = GroupEventNames(rules);
}

std::vector<CoreEventInfo*> CoreEventRecord::FindMatchesRecords(const std::string& eventName, double hours) {
    std::vector<CoreEventInfo*> matches;
    for (CoreEventInfo& info : CoreEventInfos) {
        if (info.CanRecordable(eventName, hours)) matches.push_back(&info);
    }
    return matches;
}

std::vector<CoreEventInfo*> CoreEventRecord::FindMatchesEvents() {
    const double hours = EventTime();
    std::vector<CoreEventInfo*> due;
    for (CoreEventInfo& info : CoreEventInfos) {
        if (info.CheckReportTime(hours)) due.push_back(&info);
    }
    return due;
}

}  // namespace vialto::nimbra
