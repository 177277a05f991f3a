/*
 * Shows a tween at any given moment. `Seek` sorts out delay, loops and end, `Show` turns the share
 * of a loop into eased progress and applies it, and `SeekSteps` passes the time on to the steps,
 * which seek in the same way. Callbacks and setters may end the tween midway, so its activity is
 * checked again after them.
 */
#include "engine/tween/tween_state.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/log.hpp"

namespace vialto {
namespace {

/// Sums of frame times fall a hair short of round figures.
constexpr Seconds kRounding = 1us;
constexpr Seconds kBeforeStart{-1};

/// Takes a copy, as the callback may kill its own tween.
void Call(std::function<void()> callback) {
    if (callback) Guard(callback);
}

}  // namespace

Seconds TweenState::Span() const {
    return loops == Tween::kForever ? Seconds::max() : delay + length * loops;
}

void TweenState::Seek(Seconds time) {
    position = time;
    if (time + kRounding < delay) {
        // Rewound to before its start, it shows its first value again.
        if (std::exchange(_started, false) && IsActive()) Show(0, 0);
        SeekSteps(kBeforeStart);
        _atEnd = false;
        _loop = 0;
        return;
    }
    const bool atEnd = time + kRounding >= Span();
    // A sequence keeps seeking steps that are over; their callbacks must not run again.
    if ((atEnd && _atEnd) || !IsActive()) return;
    if (!std::exchange(_started, true)) Call(onStart);
    // Taken out, so that the start value is read once and replays reuse it.
    if (begin && IsActive()) _apply = std::exchange(begin, nullptr)();

    const double cycles = length > 0s ? std::max(0.0, (time - delay) / length) : 0;
    // At the end of three loops `cycles` is 3, but the last loop is number 2.
    const int64_t loop = atEnd ? loops - 1 : static_cast<int64_t>(cycles);
    if (loop > _loop && !steps.empty()) {
        // Finishes the old loop first, or steps near its end would miss their last values and
        // callbacks.
        Show(_loop, 1);
        if (loopType == LoopType::Restart) SeekSteps(kBeforeStart);
    }
    _loop = loop;
    Show(loop, atEnd ? 1 : cycles - std::floor(cycles));

    _atEnd = atEnd;
    if (!atEnd || !IsActive()) return;
    // Taken out before `End`, which would abandon the waiting coroutines instead of resuming them.
    const auto done = std::exchange(completion, std::nullopt);
    auto callback = onComplete;
    // A step stays active, as its sequence may rewind and replay it.
    if (!nested) End(Status::Completed);
    Call(std::move(callback));
    if (done) done->SetResult();
}

void TweenState::Show(int64_t loop, double share) {
    if (!IsActive()) return;
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    const double forwards = backwards ? 1 - share : share;
    const double progress = ease == Ease::Linear ? forwards : Evaluate(ease, static_cast<float>(forwards));
    if (_apply) {
        // Held here meanwhile, as a setter may kill the tween.
        Apply apply = std::exchange(_apply, nullptr);
        apply(static_cast<float>(progress));
        if (status == Status::Active) _apply = std::move(apply);
    }
    // An ease may overshoot, but the steps' time stays within the sequence.
    SeekSteps(length * std::clamp(progress, 0.0, 1.0));
}

void TweenState::SeekSteps(Seconds time) {
    // Going back, later steps rewind first, so that of two steps on one property the earlier has
    // the last word.
    const bool backwards = time < std::exchange(_stepTime, time);
    for (size_t i = 0; i < steps.size() && IsActive(); ++i) {
        // A copy, as the seek may end this tween and empty `steps`.
        const Step step = steps[backwards ? steps.size() - 1 - i : i];
        step.tween->Seek(time - step.at);
    }
}

void TweenState::End(Status outcome) {
    if (status != Status::Active) return;
    // Set before anything is released, so that a nested call returns at once.
    status = outcome;
    begin = nullptr;
    _apply = nullptr;
    onStart = nullptr;
    onComplete = nullptr;
    for (const Step& step : std::exchange(steps, {})) step.tween->End(outcome);
    // Last, as it frees the coroutines that wait.
    const auto abandoned = std::exchange(completion, std::nullopt);
}

}  // namespace vialto
