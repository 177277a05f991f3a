/*
 * Collects actions from several threads in one mutex-guarded state and runs them in `Drain`,
 * outside the lock, so an action may itself post or start a timer; what it adds waits for a later
 * drain. Each runs inside `Guard`, so one that throws is logged and the rest still run.
 */
#include "base/main_queue.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include <unistd.h>

#include "base/immortal.hpp"
#include "base/log.hpp"

namespace vialto {
namespace {

struct Posted {
    int rank;
    MainQueue::Action action;
};

/// When a timer is due, and a serial number that orders equal times.
using TimerKey = std::pair<Seconds, uint64_t>;
using Timers = std::map<TimerKey, MainQueue::Action>;

struct QueueState {
    std::mutex mutex;
    std::vector<Posted> posted;
    Timers timers;
    uint64_t lastTimer = 0;
    bool repeatable = false;
};

QueueState& State() {
    static Immortal<QueueState> state;
    return *state;
}

thread_local int threadRank = 0;

/// The action is handed out so that it runs, and is freed, outside the lock.
Timers::node_type TakeTimer(const TimerKey& key) {
    const std::scoped_lock lock(State().mutex);
    // Gives an empty node if the key is gone, so running and cancelling can't both get the action.
    return State().timers.extract(key);
}

}  // namespace

bool MainQueue::IsMainThread() {
    // On Linux the main thread's id equals the process id.
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

void MainQueue::Post(Action action) {
    if (!action) return;
    const std::scoped_lock lock(State().mutex);
    // The rank is that of the posting thread, so it is read here and not in the drain.
    State().posted.push_back({threadRank, std::move(action)});
}

Subscription MainQueue::PostAfter(Seconds delay, Action action) {
    const std::scoped_lock lock(State().mutex);
    const TimerKey key{Clock::RealTime() + std::max(Seconds::zero(), delay), ++State().lastTimer};
    State().timers.emplace(key, std::move(action));
    return Subscription([key] { TakeTimer(key); });
}

bool MainQueue::Drain() {
    constexpr Seconds kRounding = 1us;
    QueueState& state = State();
    std::vector<Posted> posted;
    std::vector<TimerKey> due;
    {
        const std::scoped_lock lock(state.mutex);
        posted.swap(state.posted);
        // Stable, so each rank keeps its own posting order: ranks 2, 0, 2 become 0, 2, 2 with the
        // first 2 still ahead.
        if (state.repeatable) std::ranges::stable_sort(posted, {}, &Posted::rank);
        const Seconds now = Clock::RealTime() + kRounding;
        for (const auto& [key, action] : state.timers) {
            // Keys are sorted by time, so the first later one ends the search.
            if (key.first > now) break;
            due.push_back(key);
        }
    }
    // Moving the action out frees what it captured right after it runs, not at the end of the
    // batch.
    for (Posted& entry : posted) Guard(std::exchange(entry.action, nullptr));
    for (const TimerKey& key : due) {
        // An earlier action in this drain may have cancelled the timer.
        if (const auto timer = TakeTimer(key)) Guard(timer.mapped());
    }
    return !posted.empty() || !due.empty();
}

void MainQueue::MakeRepeatable() {
    const std::scoped_lock lock(State().mutex);
    State().repeatable = true;
}

void MainQueue::SetThreadRank(int rank) {
    threadRank = rank;
}

}  // namespace vialto
