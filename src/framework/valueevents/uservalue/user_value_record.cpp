/*
 * Applies one collector's calls to each of its rule entries in turn. Init binds the rules to the
 * entries and gathers the names of the events that matter to them. The checks tell the collector
 * whether anything changed, so that it saves only then.
 */
#include "framework/valueevents/uservalue/user_value_record.hpp"

#include "base/text.hpp"
#include "framework/valueevents/remote/remote_control.hpp"

namespace vialto::nimbra {

void UserValueRecord::Init(const std::vector<UserValueCondition>& rules) {
    BindRules(RevenueInfos, rules);
    EventGroupNameSet = GroupEventNames(rules);
    ActivateEventNameSet.clear();
    for (const UserValueCondition& rule : rules) {
        if (!IsBlank(rule.activate_event_name)) ActivateEventNameSet.insert(rule.activate_event_name);
    }
}

void UserValueRecord::AddValue(const ValueOutlet& outlet, const IValuePredict& prediction, UserValueType type,
                               double revenue, int networkId) {
    for (RevenueInfo& info : RevenueInfos) {
        const IReportConfig* predicted = type == UserValueType::AdValue
                                             ? prediction.GetAdValueDelegate(info.EventKey())
                                             : prediction.GetMixValueDelegate(info.EventKey());
        // The context is built anew for each entry but refers to the shared tally, so counts
        // raised by an earlier entry's event are seen here.
        info.AddValue(Context(outlet), revenue, networkId, predicted);
    }
}

bool UserValueRecord::CheckReportTime(const ValueOutlet& outlet) {
    bool sent = false;
    // With |= each entry gets its turn, also after one has sent.
    for (RevenueInfo& info : RevenueInfos) sent |= info.TrySendStorage(Context(outlet));
    return sent;
}

bool UserValueRecord::CheckActive(const ValueOutlet& outlet, const std::string& eventName) {
    // A rule with an empty activation name isn't held back by this, since AwaitsActivation is
    // false for it.
    if (!ActivateEventNameSet.contains(eventName)) return false;
    bool activated = false;
    for (RevenueInfo& info : RevenueInfos) activated |= info.CheckActive(Context(outlet), eventName);
    return activated;
}

ValueContext UserValueRecord::Context(const ValueOutlet& outlet) const {
    return {outlet, EventGroupSendThresholdTimesDict, EventTime(), shouldBlock};
}

}  // namespace vialto::nimbra
