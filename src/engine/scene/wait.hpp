// What a routine waits for. A routine is any `Task` coroutine: its first step runs inside the call, and `Task::Stop`
// ends it. A wait is dropped, its coroutine freed, as soon as that is stopped or its `Mortal` owner dies.
#pragma once

#include <exception>
#include <functional>

#include "base/clock.hpp"
#include "base/task.hpp"

namespace vialto {

/// A wait that the frame loop looks at once a frame.
class [[nodiscard]] FrameWait {
public:
    enum class Moment { AfterFrameHooks, EndOfFrame };

    FrameWait(Moment moment, std::function<bool()> isOver, bool mayEndAtOnce);

    bool await_ready() const { return _mayEndAtOnce && _isOver(); }
    void await_suspend(Waiter waiter);
    void await_resume() const;

    /// For the frame loop: resumes the routines whose wait is over, in the order they began waiting.
    static void ResumeDue(Moment moment);
    /// For the frame loop: frees the routines that nobody wants any more.
    static void DropUnwanted();

private:
    bool Poll();

    Moment _moment;
    std::function<bool()> _isOver;
    bool _mayEndAtOnce;
    std::exception_ptr _error;
};

/// Game time, which stands still during a pause. Always lasts until at least the next frame.
FrameWait Delay(Seconds time);
/// As `Delay`, in real time.
FrameWait DelayRealTime(Seconds time);

FrameWait NextFrame();
FrameWait WaitFrames(int count);

/// The end of this frame, before destruction and drawing; from there, the end of the next.
FrameWait EndOfFrame();

/// Doesn't yield if the condition already holds. An exception from the condition is thrown in the routine.
FrameWait WaitUntil(std::function<bool()> condition);

}  // namespace vialto
