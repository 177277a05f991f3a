/*
 * Keeps one rule list and the progress under it in step with their two stores. Rules parsed from a
 * remote text are saved at once, but come into force only when Bind hands them to the record.
 * After that, impressions, sent events and timer ticks go to the record together with the outlet.
 * Calls that read the outlet throw if Bind hasn't run.
 */
#include "framework/valueevents/uservalue/collector.hpp"

#include <utility>

#include <fmt/format.h>

#include "framework/valueevents/value_event_settings.hpp"

namespace vialto::nimbra {

Collector::Collector(Setup setup)
    : _setup(std::move(setup)), _recordStorage(_setup.recordName), _conditionsStorage(_setup.conditionsName) {
    Record().shouldBlock = _setup.shouldBlock;
}

void Collector::UpdateConditions(const std::string& text) {
    UserValueConditions& conditions = _conditionsStorage.Data();
    // Cleared before parsing, so a malformed text ends in an empty list that is saved as well.
    // Without this call the stored rules stay.
    conditions.DataList.clear();
    try {
        if (!text.empty()) conditions.Add(ParseRules<UserValueCondition>(text));
    } catch (const JsonError& error) {
        UserValueEventLogger::Instance().Error(fmt::format("{}: {}", Source(), error.what()));
    }
    _conditionsStorage.Save();
}

void Collector::Bind(IAnalysis& analysis, IAttribution* attribution) {
    _outlet.emplace(ValueOutlet{analysis, attribution, Source()});
    Record().Init(_conditionsStorage.Data().DataList);
    // Values stored in an earlier launch may be due by now.
    Record().CheckReportTime(*_outlet);
    _recordStorage.Save();
}

void Collector::Collect(const IValuePredict& prediction, double revenue, int networkId) {
    Record().AddValue(_outlet.value(), prediction, _setup.type, revenue, networkId);
    _recordStorage.Save();
}

void Collector::CheckReportTime() {
    if (Record().CheckReportTime(_outlet.value())) _recordStorage.Save();
}

void Collector::CheckActive(const std::string& eventName) {
    if (Record().CheckActive(_outlet.value(), eventName)) _recordStorage.Save();
}

void Collector::RecordEvent(const std::string& eventName) {
    if (!Record().Contains(eventName)) return;
    Record().RecordEvent(eventName);
    _recordStorage.Save();
}

}  // namespace vialto::nimbra
