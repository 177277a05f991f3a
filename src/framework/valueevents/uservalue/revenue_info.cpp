/*
 * Turns ad revenue into value events under one rule. AddValue adds up weighted revenue, and at the
 * threshold takes the whole total as the value of each event, which is sent or put into
 * RevenueStorage. TrySendStorage empties that queue once the report window, activation and group
 * counts allow it, and CheckActive tries it as soon as the rule is activated. MaySend,
 * CheckEventGroupThreshold and SendEvent read Condition unchecked, so their callers test it first.
 */
#include "framework/valueevents/uservalue/revenue_info.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/format.hpp"
#include "base/text.hpp"
#include "framework/attribution/attribution.hpp"
#include "framework/valueevents/remote/remote_control.hpp"
#include "framework/valueevents/rules/rule_events.hpp"
#include "framework/valueevents/value_event_settings.hpp"

namespace vialto::nimbra {
namespace {

/// Whatever the ad's own currency.
constexpr char kCurrency[] = "USD";
constexpr char kBlocked[] = "[{0}] Need Block By RemoteBlocker";
constexpr char kNoRule[] = "[{0}] UserValueCondition is null";

const ILogger& TheLog() {
    return UserValueEventLogger::Instance();
}

/// Logs why something isn't done, and gives false.
template <class... Args>
bool Refuse(std::string_view pattern, const Args&... arguments) {
    TheLog().Debug(FormatPattern(pattern, arguments...));
    return false;
}

}  // namespace

bool UserValueCondition::Accepts(int networkId) const {
    return !target_platforms || std::ranges::count(*target_platforms, networkId) > 0;
}

void UserValueCondition::AfterLoad() const {
    // With NaN the comparison with the threshold would be false, and each accepted impression
    // would fire with NaN as its value.
    if (!std::isfinite(value_rate)) throw JsonError("value_rate is out of range");
}

void RevenueInfo::AddValue(const ValueContext& context, double revenue, int networkId, const IReportConfig* predicted) {
    if (!TakesRevenue(context, networkId)) return;
    // A predicted rate goes before the rule's own, and the shots rate below falls back separately.
    // With a rate of 2 and a threshold of 0.05, revenues of 0.01 and 0.02 make 0.02, then 0.06,
    // which fires.
    const float rate = (predicted ? predicted->ValueRate() : std::nullopt).value_or(Condition->value_rate);
    TotalRevenue += rate * revenue;
    if (TotalRevenue < Condition->value_threshold) return;

    TheLog().Info("[" + EventName + "] Ac");
    const float shots = (predicted ? predicted->MultiShotsRate() : std::nullopt).value_or(Condition->multi_shots_rate);
    TheLog().Debug(FormatPattern("[{0}]的ValueRate为：{1},MultiShotRate为：{2}", EventName, rate, shots));

    // The total starts again at 0, and what exceeded the threshold isn't carried over. This also
    // holds when no shot is drawn.
    const double value = std::exchange(TotalRevenue, 0);
    IsAced = true;
    for (int left = DrawShots(shots, TheLog()); left > 0; --left) {
        // Each shot carries the full value, not a share: 0.06 with three shots is 0.06 three
        // times.
        MaySend(context) ? SendEvent(context.outlet, value) : StorageRevenue(value);
    }
    TheLog().Debug("UacTest:价值发送成功");
}

bool RevenueInfo::TrySendStorage(const ValueContext& context) {
    if (context.shouldBlock) return Refuse(kBlocked, EventName);
    // Tested before the rule, so an entry without one is logged only if values still wait.
    if (RevenueStorage.empty()) return false;
    if (!Condition) return Refuse(kNoRule, EventName);
    if (!Condition->InReportRange(context.hours) || AwaitsActivation() || !CheckEventGroupThreshold(context)) {
        return false;
    }
    // Emptied before the first send, since an event can lead back here through CheckActive and
    // would send the same values again.
    for (const double value : std::exchange(RevenueStorage, {})) SendEvent(context.outlet, value);
    return true;
}

bool RevenueInfo::CheckActive(const ValueContext& context, const std::string& eventName) {
    if (IsActivated) return false;
    if (!Condition) return Refuse(kNoRule, EventName);
    if (IsBlank(Condition->activate_event_name)) {
        TheLog().Info("ActivateEventName is null, [" + EventName + "] IsActivated ");
    } else if (Condition->activate_event_name == eventName) {
        TheLog().Info("[" + EventName + "] IsActivated By [" + eventName + "]");
    } else {
        return false;
    }
    // Must be set before TrySendStorage, which holds values back while activation is awaited. The
    // result is true even if nothing was sent, because the flag itself has to be saved.
    IsActivated = true;
    TrySendStorage(context);
    return true;
}

std::string RevenueInfo::ToString() const {
    return FormatPattern("{{EventName:{0}, TotalRevenue:{1}}}", EventName, TotalRevenue);
}

bool RevenueInfo::TakesRevenue(const ValueContext& context, int networkId) const {
    if (context.shouldBlock) return Refuse(kBlocked, EventName);
    if (!Condition) return Refuse(kNoRule, EventName);
    const UserValueCondition& rule = *Condition;
    if (rule.CountsItself())
        return Refuse("[{0}] UserValueCondition's event group contains it's event name ", EventName);
    if (IsSpent()) return Refuse("[{0}] Is SingleEvent And IsAced", EventName);
    if (!rule.Accepts(networkId)) return Refuse("[{0}]Is Not In Target Platforms", EventName);
    if (!InWindow(context.hours, rule.value_begin, rule.value_end)) {
        return Refuse("[{0}] Not In ValueRange [{1}, {2}] <- [{3}]", EventName, rule.value_begin, rule.value_end,
                      context.hours);
    }
    // A total of 0 isn't below a negative threshold, so without this the rule would fire at once.
    // A threshold of 0 passes, and each accepted impression fires.
    if (rule.value_threshold < 0) return Refuse("[{0}] ValueThreshold < 0 [{1}]", EventName, rule.value_threshold);
    return true;
}

bool RevenueInfo::CheckEventGroupThreshold(const ValueContext& context) const {
    if (context.sentEvents.Reaches(Condition->event_group)) return true;
    TheLog().Info("未达到 event_group 阈值 " + JoinGroup(Condition->event_group, ",") + "，不发送事件");
    return false;
}

bool RevenueInfo::MaySend(const ValueContext& context) const {
    if (!Condition->InReportRange(context.hours)) {
        return Refuse("[{0}] Not In ReportRange [{1}, {2}] <- [{3}]", EventName, Condition->time_limit_begin,
                      Condition->time_limit, context.hours);
    }
    if (AwaitsActivation()) return Refuse("[{0}] Not Activated ", EventName);
    return CheckEventGroupThreshold(context);
}

void RevenueInfo::StorageRevenue(double value) {
    // When full, the new value is dropped and the older ones stay.
    if (RevenueStorage.size() < RevenueStorageLimit) RevenueStorage.push_back(value);
}

void RevenueInfo::SendEvent(const ValueOutlet& outlet, double value) const {
    EventParameters parameters = ToEventParameters(Condition->event_group);
    parameters.emplace_back("currency", kCurrency);
    parameters.emplace_back("value", value);
    parameters.emplace_back("source", outlet.source);
    const bool sent = SendRuleEvent(outlet.analysis, Condition->event_name, std::move(parameters), TheLog());
    // Attribution hears only of events that analytics has accepted.
    if (sent && outlet.attribution) {
        outlet.attribution->TrackRevenue(Condition->event_name, Condition->adjust_key, value, kCurrency);
    }
}

}  // namespace vialto::nimbra
