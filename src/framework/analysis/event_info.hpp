#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/analysis/event_parameter.hpp"

namespace vialto::nimbra {

/// An event as the back-ends and listeners get it.
struct EventInfo {
    /// The three parameters that follow the caller's.
    static constexpr char kNetStatus[] = "lib_net_status";
    static constexpr char kTimestamp[] = "lib_event_timestamp";
    static constexpr char kEventId[] = "lib_event_id";

    /// The first parameter with that key, or null.
    const EventParameter* Find(std::string_view key) const;
    std::string ToString() const;

    std::string eventName;
    /// The event must not leave the app while the player has refused the privacy policy.
    bool isSensitivity = false;
    EventParameters parameters;
};

/// A user property. No value, or an empty one, clears it.
struct PropertyInfo {
    std::string key;
    std::optional<std::string> value;
};

}  // namespace vialto::nimbra
