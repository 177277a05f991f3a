// Running the engine in a test. Every test starts on a manual clock, with seeded chance and repeatable workers.
#pragma once

#include <functional>

#include "base/clock.hpp"
#include "base/task.hpp"

namespace vialto::test {

inline constexpr Seconds kFrame{1.0 / 60};

/// The test's clock. It starts on Monday, 5 January 2026, at noon UTC.
ManualTimeSource& Time();

/// Before each frame the clock advances by `kFrame` and the workers finish.
void RunFrames(int count = 1);
void RunFor(Seconds time);

/// Runs frames until `condition` holds. False if `limit` passes first.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition, Seconds limit = 30s);

/// Runs frames until `task` completes, and gives its result. Throws if it hasn't after `limit`.
template <class T>
T Finish(const Task<T>& task, Seconds limit = 30s) {
    (void)RunUntil([&] { return !task.IsRunning(); }, limit);
    return task.Result();
}

/// A test fails if an exception reached a boundary, unless it announced that many more here.
void ExpectBoundaryExceptions(int count);

}  // namespace vialto::test
