#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/task.hpp"

namespace vialto::nimbra {

/// Counts over the log of every event that this install has sent.
class IStatisticsProvider {
public:
    using EventCounts = std::vector<std::pair<std::string, int>>;

    virtual ~IStatisticsProvider() = default;

    /// Completes when the log has started, or has failed to: then every query fails.
    virtual Task<> WaitForCompletion() = 0;

    /// One count for each name, in the order asked. The bounds are inclusive UTC milliseconds, and 0 is no bound.
    virtual Task<EventCounts> QueryEventsCount(std::vector<std::string> eventNames, std::int64_t beginTimestamp,
                                               std::int64_t endTimestamp) = 0;
};

}  // namespace vialto::nimbra
