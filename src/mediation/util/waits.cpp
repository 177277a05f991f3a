/*
 * Builds waits on the engine's `WaitUntil` and `DelayRealTime`; what a polled wait must remember
 * lives in its lambda.
 */
#include "mediation/util/waits.hpp"

#include <algorithm>
#include <utility>

namespace vialto::admux {

FrameWait WaitUntilWithInterval(std::function<bool()> predicate, Seconds interval,
                                std::function<void(bool)> checkAction) {
    return WaitUntil([predicate = std::move(predicate), checkAction = std::move(checkAction), interval,
                      nextCheckTime = Seconds::min()]() mutable {
        if (Clock::GameTime() < nextCheckTime) return false;
        // Counted from now, not from the missed due time, so a late poll isn't followed by a
        // burst.
        nextCheckTime = Clock::GameTime() + interval;
        const bool completed = predicate();
        if (checkAction) checkAction(completed);
        return completed;
    });
}

FrameWait WaitForFrames(int frameCount) {
    constexpr Seconds kLongestFrame = 50ms;
    return DelayRealTime(std::min(Clock::RealDelta(), kLongestFrame) * frameCount);
}

FrameWait CancellationWaitForSeconds::operator co_await() const {
    // The lambda shares ownership of the flag, so a copy can still cancel after this object is
    // gone.
    return WaitUntil(
        [canceled = _canceled, end = Clock::GameTime() + _time] { return *canceled || Clock::GameTime() >= end; });
}

}  // namespace vialto::admux
