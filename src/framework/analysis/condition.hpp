#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "framework/analysis/event_parameter.hpp"

namespace vialto::nimbra {

/// The analytics back-ends.
enum class Platform {
    BuiltInLog = 0,  ///< Receives everything, and is never put to a filter.
    Firebase = 1,
    Facebook = 2,
    ThinkingData = 4,
};

/// A sender of analytics. Calls never block, and wait for their turn if a back-end isn't ready. Main thread only.
class ICondition {
public:
    /// True if that back-end is to receive what is sent.
    using ConditionFilter = std::function<bool(Platform)>;

    virtual ~ICondition() = default;

    /// A sensitive event is dropped while the player has refused the privacy policy. In a debug package a name or
    /// parameter that breaks the back-ends' rules throws `std::invalid_argument`.
    virtual void SendEvent(std::string eventName, bool isSensitivity, EventParameters parameters) = 0;

    /// Sends an event that is not sensitive: `SendEvent("game_win", {{"levelid", 3}})`.
    void SendEvent(std::string eventName, EventParameters parameters = {}) {
        SendEvent(std::move(eventName), false, std::move(parameters));
    }

    /// No value, or an empty one, clears the property. Never throws: a broken rule is logged.
    virtual void SetUserProperty(std::string key, std::optional<std::string> value) = 0;
};

}  // namespace vialto::nimbra
