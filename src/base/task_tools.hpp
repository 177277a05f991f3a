// Ways to make and combine tasks. Waits on game time and frames are in engine/scene/wait.hpp.
#pragma once

#include <type_traits>
#include <vector>

#include "base/clock.hpp"
#include "base/task.hpp"
#include "base/workers.hpp"

namespace vialto {

/// Calls `start` with a source and returns its task: the bridge from a callback to a coroutine.
///
///     co_await FromCallback<bool>([&](TaskSource<bool> done) { sdk.Ask([done](bool ok) { done.SetResult(ok); }); });
template <class T = void, class Start>
Task<T> FromCallback(Start&& start) {
    const TaskSource<T> source;
    std::forward<Start>(start)(source);
    return source.GetTask();
}

/// Runs `job` on a worker. Its value or exception arrives on the main thread, never inside the call.
template <class Job, class T = std::invoke_result_t<Job&>>
Task<T> RunInBackground(Job job) {
    const TaskSource<T> source;
    Task<T> task = source.GetTask();
    Workers::Run([source, job = std::move(job)]() mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                job();
                source.SetResult();
            } else {
                source.SetResult(job());
            }
        } catch (...) {
            source.SetException(std::current_exception());
        }
    });
    return task;
}

/// Await it to go on in the next drain of the main queue, even from the main thread.
struct YieldToMainQueue {
    bool await_ready() const { return false; }
    void await_suspend(Waiter waiter) const;
    void await_resume() const {}
};

/// Await it to go on on the main thread: at once if already there.
struct ResumeOnMainThread : YieldToMainQueue {
    bool await_ready() const { return MainQueue::IsMainThread(); }
};

/// Completes after `delay` of real time, paused or not; at once if that is zero.
Task<> Sleep(Seconds delay);

/// Completes when all have, then failing with the first one's exception if any failed.
Task<> WhenAll(std::vector<Task<>> tasks);

/// As above, giving the values in order.
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks);

/// True as soon as `task` completes, in success or failure; false if `limit` of real time passes first. The task goes
/// on either way.
template <class T>
Task<bool> CompletesWithin(const Task<T>& task, Seconds limit) {
    const TaskSource<bool> inTime;
    auto timer = std::make_shared<Subscription>(MainQueue::PostAfter(limit, [inTime] { inTime.SetResult(false); }));
    inTime.GetTask().OnCompleted([timer] { timer->Reset(); });
    task.OnCompleted([inTime] { inTime.SetResult(true); });
    return inTime.GetTask();
}

/// Completes when `task` does, with its error unless that is a `ReportedError`, which was told where it happened: for
/// work that the caller goes on from either way, such as a save.
Task<> Settled(Task<> task);

/// `task` without its value.
template <class T>
Task<> IgnoreResult(Task<T> task) {
    co_await task;
}

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<Task<>> ends;
    ends.reserve(tasks.size());
    for (const Task<T>& task : tasks) ends.push_back(IgnoreResult(task));
    co_await WhenAll(std::move(ends));

    std::vector<T> values;
    values.reserve(tasks.size());
    for (const Task<T>& task : tasks) values.push_back(task.Result());
    co_return values;
}

}  // namespace vialto
