/*
 * Runs actions later by starting coroutines and letting go of their tasks, except in
 * `DoDelayForDuration`, which hands its task to the caller. Waiting for frames is built on waiting
 * for a condition.
 */
#include "game/data/delay_util.hpp"

#include <chrono>
#include <utility>

#include "base/task_tools.hpp"

namespace vialto::game::DelayUtil {
namespace {

// The parameters are taken by value so that they live on in the coroutine after the caller has
// returned.
Task<> RunAfterTime(std::stop_token token, Seconds duration, Action action) {
    co_await Sleep(std::chrono::round<std::chrono::milliseconds>(duration));
    // A stop doesn't shorten the sleep; it is looked at only once the time is over.
    if (action && !token.stop_requested()) action();
}

Task<> RunOnceTrue(std::function<bool()> condition, Action action) {
    while (!condition()) co_await EndOfFrame();
    if (action) action();
}

}  // namespace

void Delay(Seconds duration, Action action) {
    Delay(std::stop_token(), duration, std::move(action));
}

void Delay(std::stop_token token, Seconds duration, Action action) {
    RunAfterTime(std::move(token), duration, std::move(action));
}

void DoDelayForFrame(int count, Action action) {
    // The lambda counts down its own copy. For 2, the tests see 2, 1 and 0, so the action runs
    // after two frame ends.
    DoWait([count]() mutable { return count-- <= 0; }, std::move(action));
}

void DoWait(std::function<bool()> condition, Action action) {
    RunOnceTrue(std::move(condition), std::move(action));
}

Task<> DoDelayForDuration(Seconds duration, Action action) {
    // Qualified, because the plain name would find this namespace's own `Delay`.
    co_await vialto::Delay(duration);
    if (action) action();
}

}  // namespace vialto::game::DelayUtil
