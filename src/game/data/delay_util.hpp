// Running an action later. Main thread only. The waits belong to no object and outlast scenes, so an action must hold
// `Handle`s, never plain pointers; a component does better with a member coroutine. An empty action is allowed.
#pragma once

#include <concepts>
#include <functional>
#include <stop_token>

#include "base/clock.hpp"
#include "base/task.hpp"
#include "engine/scene/wait.hpp"

namespace vialto::game {

namespace DelayUtil {

using Action = std::function<void()>;

/// After `duration` of real time, rounded to milliseconds; inside the call if that is none.
void Delay(Seconds duration, Action action);
/// As above, unless a stop is requested first.
void Delay(std::stop_token token, Seconds duration, Action action);

/// After `count` frame ends, of which this frame's is the first; inside the call for 0 or less.
void DoDelayForFrame(int count, Action action);

/// As soon as `condition` holds, which is tested at once and then at the end of each frame.
void DoWait(std::function<bool()> condition, Action action);

/// After `duration` of game time. Stopping the task drops the action.
Task<> DoDelayForDuration(Seconds duration, Action action);

}  // namespace DelayUtil

/// Waits for a task for at most `timeout` of real time: `co_await request.Wait()`. The task goes on either way.
class TaskTimeoutRequest {
public:
    template <class T>
    TaskTimeoutRequest(Task<T> task, Seconds timeout)
        : _isRunning([task = std::move(task)] { return task.IsRunning(); }), _timeout(timeout) {}

    bool KeepWaiting() const { return CurrentInterval() < _timeout && _isRunning(); }
    /// The real time since the request was made.
    Seconds CurrentInterval() const { return Clock::RealTime() - _startTime; }

    /// Ends on the first frame on which `KeepWaiting` is false.
    FrameWait Wait() const {
        return WaitUntil([request = *this] { return !request.KeepWaiting(); });
    }

private:
    std::function<bool()> _isRunning;
    Seconds _timeout;
    Seconds _startTime = Clock::RealTime();
};

namespace DataUtil {

/// The game's records are plain values, so their copy is a deep one.
template <std::copy_constructible T>
T DeepCopy(const T& value) {
    return value;
}

}  // namespace DataUtil
}  // namespace vialto::game
