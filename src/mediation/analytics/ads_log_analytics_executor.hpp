#pragma once

#include <string>
#include <vector>

#include "framework/analysis/event_parameter.hpp"

namespace vialto::admux {

/// The way out for the ads log's events. A load makes dozens at once, so one leaves a frame, in order.
struct AdsLogAnalyticsExecutor {
    /// From any thread.
    static void Execute(std::string eventName, nimbra::EventParameters parameters);
};

}  // namespace vialto::admux
