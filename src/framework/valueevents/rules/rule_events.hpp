// Between the rules and the analytics package.
#pragma once

#include <deque>
#include <string>

#include "base/subscription.hpp"
#include "framework/analysis/event_parameter.hpp"

namespace vialto::nimbra {

class IAnalysis;
class ILogger;

/// Rates come from a server and bound a loop, so a higher one is logged and counts as this.
inline constexpr int kMostShots = 100;

/// How many events one firing sends: the whole part of `rate`, and one more with its fraction as the chance.
int DrawShots(float rate, const ILogger& logger);

/// Sends an event whose names came from a server. False, with an error logged, if analytics refuses them.
bool SendRuleEvent(IAnalysis& analysis, const std::string& eventName, EventParameters parameters,
                   const ILogger& logger);

/// Notes the events that are sent while a package starts. As a local of that start, it ends with it, also in failure.
class PendingEvents {
public:
    /// For a start that waits for a service which never answers. The oldest go first.
    static constexpr size_t kCapacity = 2000;

    explicit PendingEvents(IAnalysis& analysis);
    PendingEvents(const PendingEvents&) = delete;
    PendingEvents& operator=(const PendingEvents&) = delete;

    /// Stops listening, and gives the events' names in their order.
    std::deque<std::string> Take();

private:
    void RecordEventToQueue(const std::string& eventName);

    std::deque<std::string> _names;
    Subscription _listening;
};

}  // namespace vialto::nimbra
