#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/analysis/event_parameter.hpp"

namespace vialto::nimbra {

/// The back-ends' rules for names and lengths. A broken one throws `std::invalid_argument`, loudly, for the developer.
struct EventUtility {
    // These two check nothing in a store package.
    static void CheckEvent(std::string_view eventName, const EventParameters& parameters);
    static void CheckUserProperty(std::string_view key, const std::optional<std::string>& value);

    static void CheckEventName(std::string_view name);
    static void CheckEventParameterKey(std::string_view key);
    static void CheckUserPropertyKey(std::string_view key);
};

}  // namespace vialto::nimbra
