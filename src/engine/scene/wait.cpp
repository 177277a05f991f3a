/*
 * Holds suspended routines in one list for each moment of the frame and resumes those whose wait
 * is over. Awaiting a `FrameWait` first asks whether it may end at once; if not, the coroutine's
 * waiter goes into the list of its moment. The frame loop then polls that list, and a routine that
 * waits again joins it for the next pass. The functions at the end differ only in moment,
 * condition and whether they may skip the suspension.
 */
#include "engine/scene/wait.hpp"

#include <array>
#include <vector>

#include "base/immortal.hpp"

namespace vialto {
namespace {

using Moment = FrameWait::Moment;

/// Sums of frame times fall a hair short of round figures.
constexpr Seconds kRounding = 1us;

struct Waiting {
    Waiter waiter;
    /// Lives in the coroutine, which `waiter` owns.
    FrameWait* wait;
};

std::vector<Waiting>& WaitingFor(Moment moment) {
    static Immortal<std::array<std::vector<Waiting>, 2>> lists;
    return (*lists)[static_cast<size_t>(moment)];
}

/// Keeps the waits for which `keep` holds. Those begun meanwhile go behind them, unseen.
template <class Keep>
void Sift(Moment moment, Keep keep) {
    std::vector<Waiting>& list = WaitingFor(moment);
    if (list.empty()) return;
    std::vector<Waiting> kept;
    kept.reserve(list.size());
    // The list is emptied before the loop because resuming a routine may push new waits onto it.
    for (Waiting& entry : std::exchange(list, {})) {
        Waiting waiting = std::move(entry);
        // An unwanted waiter is never polled; it is released when `waiting` goes out of scope.
        if (waiting.waiter.IsWanted() && keep(waiting)) kept.push_back(std::move(waiting));
    }
    std::ranges::move(list, std::back_inserter(kept));
    list = std::move(kept);
}

FrameWait DelayOn(Seconds (*clock)(), Seconds time) {
    // A delay of 100 ms begun at 2 s is due at 2.099999 s. The frame check alone holds back a
    // delay of zero, whose due time has already passed.
    auto isOver = [clock, due = clock() + time - kRounding, frame = Clock::FrameCount()] {
        return Clock::FrameCount() > frame && clock() >= due;
    };
    return {Moment::AfterFrameHooks, isOver, false};
}

}  // namespace

FrameWait::FrameWait(Moment moment, std::function<bool()> isOver, bool mayEndAtOnce)
    : _moment(moment), _isOver(std::move(isOver)), _mayEndAtOnce(mayEndAtOnce) {}

void FrameWait::await_suspend(Waiter waiter) {
    WaitingFor(_moment).push_back({std::move(waiter), this});
}

void FrameWait::await_resume() const {
    if (_error) std::rethrow_exception(_error);
}

bool FrameWait::Poll() {
    try {
        return _isOver();
    } catch (...) {
        // A failed condition counts as over, so that the routine is resumed and `await_resume`
        // throws the error inside it.
        _error = std::current_exception();
        return true;
    }
}

void FrameWait::ResumeDue(Moment moment) {
    Sift(moment, [](const Waiting& waiting) {
        if (!waiting.wait->Poll()) return true;
        // The routine may run on and destroy its `FrameWait`, so `waiting.wait` must not be
        // touched after this.
        waiting.waiter.Resume();
        return false;
    });
}

void FrameWait::DropUnwanted() {
    for (const Moment moment : {Moment::AfterFrameHooks, Moment::EndOfFrame}) {
        Sift(moment, [](const Waiting&) { return true; });
    }
}

FrameWait Delay(Seconds time) {
    return DelayOn(Clock::GameTime, time);
}

FrameWait DelayRealTime(Seconds time) {
    return DelayOn(Clock::RealTime, time);
}

FrameWait NextFrame() {
    return WaitFrames(1);
}

FrameWait WaitFrames(int count) {
    // Frames count from this call, not from the `co_await`: called in frame 10 with 1, it is due
    // in frame 11. A count of zero or less doesn't suspend.
    return {Moment::AfterFrameHooks, [due = Clock::FrameCount() + count] { return Clock::FrameCount() >= due; }, true};
}

FrameWait EndOfFrame() {
    // The condition always holds, so only the `false` makes the routine suspend until the
    // end-of-frame pass.
    return {Moment::EndOfFrame, [] { return true; }, false};
}

FrameWait WaitUntil(std::function<bool()> condition) {
    return {Moment::AfterFrameHooks, std::move(condition), true};
}

}  // namespace vialto
