#pragma once

#include <cstdint>

#include "base/clock.hpp"

namespace vialto::admux {

/// The library's time stamps: time since 1970 in UTC, rounded to the nearest unit, halves to even.
struct GameTime {
    /// Milliseconds.
    static int64_t GetTimestamps() { return GetTimestamps(Clock::Now()); }
    static int64_t GetTimestamps(LocalTime time) { return GetTimestamps(Clock::ToUtc(time)); }
    static int64_t GetTimestamps(WallTime time) {
        return std::chrono::round<std::chrono::milliseconds>(time.time_since_epoch()).count();
    }

    static int64_t GetTimeSeconds() {
        return std::chrono::round<std::chrono::seconds>(Clock::Now().time_since_epoch()).count();
    }
    static int64_t GetTimeMicroSeconds() { return Clock::Now().time_since_epoch().count(); }
};

}  // namespace vialto::admux
