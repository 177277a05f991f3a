/*
 * Builds waits and combinations of tasks on the main queue and `FromCallback`.
 */
#include "base/task_tools.hpp"

#include "base/unobserved_errors.hpp"

namespace vialto {

void YieldToMainQueue::await_suspend(Waiter waiter) const {
    MainQueue::Post([waiter = std::move(waiter)] { waiter.Resume(); });
}

Task<> Sleep(Seconds delay) {
    if (delay <= Seconds::zero()) return CompletedTask();
    // Without `Detach` the returned subscription would cancel the timer at once. The closure's
    // copy of `done` keeps the source alive until then.
    return FromCallback(
        [delay](const TaskSource<>& done) { MainQueue::PostAfter(delay, [done] { done.SetResult(); }).Detach(); });
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr firstError;
    for (const Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            // Caught so that the loop still waits for the remaining tasks; only the first error in
            // list order is kept.
            if (!firstError) firstError = std::current_exception();
        }
    }
    if (firstError) std::rethrow_exception(firstError);
}

Task<> Settled(Task<> task) {
    try {
        co_await task;
    } catch (const ReportedError&) {
        co_return;
    }
}

}  // namespace vialto
