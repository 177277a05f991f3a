#pragma once

#include <functional>
#include <memory>

#include "base/clock.hpp"
#include "engine/scene/wait.hpp"

// Waits for the library's routines. Each is good for one use.

namespace vialto::admux {

/// Asks `predicate` at once, then at most once per `interval` of game time, until it holds. `checkAction` is told each
/// answer.
FrameWait WaitUntilWithInterval(std::function<bool()> predicate, Seconds interval,
                                std::function<void(bool)> checkAction = nullptr);

/// About as much real time as `frameCount` frames take at the present rate; a stall counts as 0.05 s a frame.
FrameWait WaitForFrames(int frameCount);

/// A wait in game time, counted from when it is awaited, that can be cut short. Copies are the same wait.
class CancellationWaitForSeconds {
public:
    explicit CancellationWaitForSeconds(Seconds time) : _time(time) {}

    /// Ends the wait at its next test.
    void Cancel() const { *_canceled = true; }
    bool Canceled() const { return *_canceled; }

    FrameWait operator co_await() const;

private:
    Seconds _time;
    std::shared_ptr<bool> _canceled = std::make_shared<bool>(false);
};

}  // namespace vialto::admux
