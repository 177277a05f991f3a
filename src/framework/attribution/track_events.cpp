/*
 * Builds one-line texts from the two event types, each field behind its label.
 */
#include "framework/attribution/track_events.hpp"

#include <fmt/format.h>

#include "base/format.hpp"

namespace vialto::nimbra {

std::string EventToken::ToString() const {
    // The comma is a full-width one, unlike those in RevenueEvent's text.
    return fmt::format("[Token:{}，EventName:{}]", Token, EventName);
}

std::string RevenueEvent::ToString() const {
    return fmt::format("EventToken: {}, EventName: {},Value: {}, Currency: {}", EventToken, EventName, ToText(Value),
                       Currency);
}

}  // namespace vialto::nimbra
