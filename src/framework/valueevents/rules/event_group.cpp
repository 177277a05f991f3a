#include "framework/valueevents/rules/event_group.hpp"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "base/text.hpp"

namespace vialto::nimbra {

std::string EventCondition::ToString() const {
    return fmt::format("{{event_name:{}, send_threshold:{}}}", event_name, send_threshold);
}

std::string JoinGroup(const EventGroup& group, std::string_view separator) {
    std::vector<std::string> entries;
    for (const EventCondition& entry : group) entries.push_back(entry.ToString());
    return Join(entries, separator);
}

EventParameters ToEventParameters(const EventGroup& group) {
    EventParameters parameters;
    for (const EventCondition& entry : group) parameters.emplace_back(entry.event_name, entry.send_threshold);
    return parameters;
}

int EventTally::CountOf(const std::string& eventName) const {
    const auto found = Dictionary.find(eventName);
    return found == Dictionary.end() ? 0 : found->second;
}

void EventTally::AddOne(const std::string& eventName) {
    int& count = Dictionary[eventName];
    if (count < std::numeric_limits<int>::max()) ++count;
}

bool EventTally::Reaches(const EventGroup& group) const {
    return std::ranges::all_of(group, [this](const EventCondition& entry) { return CheckEvent(entry); });
}

EventGroup EventTally::CountsOf(EventGroup group) const {
    for (EventCondition& entry : group) entry.send_threshold = CountOf(entry.event_name);
    return group;
}

}  // namespace vialto::nimbra
