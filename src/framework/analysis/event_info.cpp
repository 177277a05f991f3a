/*
 * Searches an event's parameters by key and writes the event as one line of text, both in the
 * order in which the parameters were added.
 */
#include "framework/analysis/event_info.hpp"

#include <algorithm>
#include <vector>

#include "base/text.hpp"

namespace vialto::nimbra {

const EventParameter* EventInfo::Find(std::string_view key) const {
    const auto found = std::ranges::find(parameters, key, &EventParameter::key);
    // The pointer goes into `parameters`, so it is void once that vector grows or loses an
    // element.
    return found == parameters.end() ? nullptr : &*found;
}

std::string EventInfo::ToString() const {
    std::vector<std::string> texts;
    for (const EventParameter& parameter : parameters) texts.push_back(parameter.ToString());
    return eventName + " => {" + Join(texts, ",") + "}";
}

}  // namespace vialto::nimbra
