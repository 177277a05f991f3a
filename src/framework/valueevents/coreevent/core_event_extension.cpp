/*
 * Counts each analytics event against the stored rules and sends a rule's own event once its
 * counts are complete. Start-up loads the rules, binds them to the saved progress, and only then
 * subscribes and replays the names gathered meanwhile. From there control runs from RecordEvent
 * through Fulfil to SendCoreEvent, whose event may re-enter RecordEvent; _firing and _sentAtOnce
 * keep that recursion bounded. Fulfilments that come before their report window are stored as
 * snapshots, which the minute timer sends later.
 */
#include "framework/valueevents/coreevent/core_event_extension.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/format.hpp"
#include "framework/analysis/analysis.hpp"
#include "framework/attribution/attribution.hpp"
#include "framework/runtime/app_handler_context.hpp"
#include "framework/valueevents/remote/remote_utility.hpp"
#include "framework/valueevents/required_package.hpp"
#include "framework/valueevents/rules/rule_events.hpp"

namespace vialto::nimbra {

Task<> CoreEventExtension::InitAsync() {
    _analysis = &RequiredPackage<IAnalysis>();
    PendingEvents pending(*_analysis);
    _attribution = GameContext::Resolve<IAttribution>();

    if (co_await RemoteUtility::WaitForCompletion() == FetchResult::Success) {
        UpdateConditions(RemoteUtility::GetValue(_settings.RemoteConfigKey).StringValue());
    }
    _steering = co_await Steering::WhenReady();

    // Has to follow UpdateConditions, which may replace the rules, and precede the subscription,
    // as RecordEvent looks names up in the set that Init fills.
    _recordStorage.Data().Init(_conditionsStorage.Data().DataList);
    // At once, or the hours would start anew at each launch until some event matched.
    _recordStorage.Save();

    _analysis->OnSendEvent().Subscribe(*this, [this](const EventInfo& event) { RecordEvent(event.eventName); });
    for (const std::string& eventName : pending.Take()) RecordEvent(eventName);
    _everyMinute = AppHandlerContext::Instance().OnEveryMinuteEvent([this] { OnCheckEventReportTimeEvent(); });
    SetStatus(Status::Initialized);
}

/// An empty or malformed text leaves the stored rules in force.
void CoreEventExtension::UpdateConditions(const std::string& text) {
    if (text.empty()) return;
    try {
        // Filled apart from the stored rules and moved in only after the whole text has parsed, so
        // an exception can't leave half a list behind.
        CoreEventConditions conditions;
        conditions.Add(ParseRules<CoreEventCondition>(text));
        _conditionsStorage.Data() = std::move(conditions);
        _conditionsStorage.Save();
    } catch (const JsonError& error) {
        Log(fmt::format("{}: {}", _settings.RemoteConfigKey, error.what()), LogLevel::Error);
    }
}

void CoreEventExtension::RecordEvent(const std::string& eventName) {
    if (_steering.traffic->ShouldBlockCoreEvent()) {
        Log(fmt::format("[{}] record action Blocked By RemoteBlocker", eventName), LogLevel::Debug);
        return;
    }
    CoreEventRecord& record = _recordStorage.Data();
    if (!record.Contains(eventName)) return;
    const double hours = record.EventTime();
    const std::vector<CoreEventInfo*> matches = record.FindMatchesRecords(eventName, hours);
    if (matches.empty()) return;

    const bool outermost = _firing.empty();
    if (outermost) _sentAtOnce = 0;
    for (CoreEventInfo* info : matches) {
        // The events of an earlier match may have spent it meanwhile.
        if (std::ranges::count(_firing, info) > 0 || info->IsSpent()) continue;
        info->CoreDict.AddOne(eventName);
        if (info->IsMatchAllConstraints()) Fulfil(*info, hours);
    }
    // Nested calls leave the save to the outermost one, so a chain of events is written once, with
    // all its progress.
    if (outermost) _recordStorage.Save();
}

void CoreEventExtension::Fulfil(CoreEventInfo& info, double hours) {
    Log(fmt::format("[{}] Ac", info.EventName), LogLevel::Info);
    const float rate = RateOf(info);
    Log(FormatPattern("事件[{0}] 当前的MultiShotRate为：{1}", info.EventName, rate), LogLevel::Debug);

    _firing.push_back(&info);
    const Subscription fired([this] { _firing.pop_back(); });
    for (int shots = DrawShots(rate, *Logger()); shots > 0; --shots) SendCoreEvent(info, hours);
    // Cleared only after the last shot, because each shot reads the counts for its parameters or
    // its snapshot. With three shots the same counts go out three times, and the next round starts
    // from zero.
    info.CoreDict.Dictionary.clear();
    // Set even if no shot was drawn or the event has to wait: the fulfilment counts here, not the
    // sending.
    info.IsAced = true;
}

float CoreEventExtension::RateOf(const CoreEventInfo& info) const {
    // A predicted rate wins whenever it is present, even if it is 0. With a rule's rate of 2, a
    // prediction of 0.5 gives 0.5, and one without a rate gives 2.
    const IReportConfig* predicted = _steering.valuePredict->GetCoreEventConfig(info.EventKey());
    return (predicted ? predicted->MultiShotsRate() : std::nullopt).value_or(info.GetMultiShotRateInCondition());
}

void CoreEventExtension::SendCoreEvent(CoreEventInfo& info, double hours) {
    // Runs per shot, so three shots before the window opens leave three snapshots, as far as there
    // is room.
    if (!info.InReportRange(hours)) {
        info.FlushEventGroupStorage();
        return;
    }
    if (_sentAtOnce == kMostEventsAtOnce) return;
    // The 500th event still goes out, along with the only warning; from the 501st on, the check
    // above returns silently.
    if (++_sentAtOnce == kMostEventsAtOnce) {
        Log(fmt::format("One event has set off {} core events. The rest are dropped.", _sentAtOnce), LogLevel::Warn);
    }
    EventParameters parameters = info.GetConditionParameters();
    parameters.emplace_back("source", _settings.RemoteConfigKey);
    const bool sent = SendRuleEvent(*_analysis, info.EventName, std::move(parameters), *Logger());
    if (sent && _attribution) _attribution->TrackEvent(info.GetAdjustKey(), info.EventName);
}

/// Events that had to wait have no "source", and don't go to attribution.
void CoreEventExtension::OnCheckEventReportTimeEvent() {
    // Returns before any snapshot is taken out, so they stay stored for a run without the block.
    if (_steering.traffic->ShouldBlockCoreEvent()) {
        Log(" Block By RemoteBlocker", LogLevel::Debug);
        return;
    }
    const std::vector<CoreEventInfo*> due = _recordStorage.Data().FindMatchesEvents();
    if (due.empty()) return;
    for (CoreEventInfo* info : due) {
        info->IsAced = true;
        // Emptying the storage first gives the loop a list of its own, which events coming back
        // into RecordEvent can't change while it is walked.
        for (const EventConditions& snapshot : std::exchange(info->CoreEventGroupStorage, {})) {
            SendRuleEvent(*_analysis, info->EventName, ToEventParameters(snapshot.DataList), *Logger());
        }
    }
    _recordStorage.Save();
}

}  // namespace vialto::nimbra
