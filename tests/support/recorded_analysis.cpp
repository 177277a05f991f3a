/*
 * Keeps events and properties in memory in the order of arrival, and turns events into JSON
 * objects or lines of text only when asked. Events are also passed on to subscribers, as a real
 * package would do.
 */
#include "support/recorded_analysis.hpp"

#include <stdexcept>
#include <variant>

namespace vialto::test {

using namespace nimbra;

void RecordedAnalysis::SendEvent(std::string eventName, bool isSensitivity, EventParameters parameters) {
    const EventInfo event{std::move(eventName), isSensitivity, std::move(parameters)};
    // Stored first, so a subscriber already finds the event in the list. The local copy is what
    // gets raised, because a subscriber that sends another event may make the list reallocate.
    events.push_back(event);
    _onSendEvent.Raise(event);
}

void RecordedAnalysis::SetUserProperty(std::string key, std::optional<std::string> value) {
    // A property without a value is recorded as empty text, the same as one set to "".
    properties[key] = value.value_or("");
    if (onProperty) onProperty(key);
}

std::shared_ptr<ICondition> RecordedAnalysis::CreateCondition(ConditionFilter conditionFilter) {
    filter = std::move(conditionFilter);
    return {std::shared_ptr<void>(), this};  // The registry owns this for the process.
}

IStatisticsProvider& RecordedAnalysis::GetStatisticsProvider() {
    throw std::logic_error("Recorded analytics keep no statistics.");
}

std::vector<Json> RecordedAnalysis::Sent(std::string_view eventName) const {
    std::vector<Json> sent;
    for (const EventInfo& event : events) {
        if (event.eventName != eventName) continue;
        Json& object = sent.emplace_back(Json::object());
        for (const EventParameter& parameter : event.parameters) {
            // Each value keeps its own type in the JSON, so a number isn't turned into text. If a
            // key occurs twice, the later value stays.
            std::visit([&](const auto& value) { object[parameter.key] = value; }, parameter.value);
        }
    }
    return sent;
}

std::vector<std::string> RecordedAnalysis::Lines() const {
    std::vector<std::string> lines;
    for (const EventInfo& event : events) {
        std::string& line = lines.emplace_back(event.eventName);
        for (const EventParameter& parameter : event.parameters)
            line += " " + parameter.key + "=" + parameter.ValueText();
    }
    return lines;
}

Task<> RecordedAnalysis::InitAsync() {
    SetStatus(Status::Initialized);
    co_return;
}

}  // namespace vialto::test
