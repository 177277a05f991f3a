#include "base/workers.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <pthread.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/main_queue.hpp"
#include "base/memory_stats.hpp"

namespace vialto {
namespace {

constexpr size_t kPoolThreads = 3;
constexpr size_t kTextThreads = 2;
/// Beside the main thread, which helps with the jobs that it waits for.
constexpr size_t kMostFrameThreads = 8;
constexpr size_t kLongestThreadName = 15;

/// What all queues share, so that "everything is idle" is one condition.
struct Shared {
    std::mutex mutex;
    std::condition_variable jobDone;
    int unfinished = 0;
    /// Threads that have ended but may still be letting go of what they held.
    int ending = 0;
    int queues = 0;
    size_t poolThreads = kPoolThreads;
    size_t textThreads = kTextThreads;
};

Shared& All() {
    static Immortal<Shared> shared;
    return *shared;
}

}  // namespace

/// Jobs and the threads that run them. Threads start when there is work for them.
class detail::JobQueue {
public:
    JobQueue(std::string name, size_t mostThreads) : _name(std::move(name)), _mostThreads(mostThreads) {
        const std::scoped_lock lock(All().mutex);
        _rank = ++All().queues;
    }

    ~JobQueue() {
        {
            const std::scoped_lock lock(All().mutex);
            _closing = true;
        }
        _wake.notify_all();
        for (std::thread& thread : _threads) thread.join();
    }

    void Push(Workers::Job job) {
        const Seconds now = Clock::RealTime();
        {
            const std::scoped_lock lock(All().mutex);
            _lastPush = now;
            // Those that are still to end take this job instead.
            All().ending -= static_cast<int>(std::exchange(_toEnd, 0));
            _jobs.push_back(std::move(job));
            ++All().unfinished;
            ++_unfinished;
            if (_threads.size() < std::min(_unfinished, _mostThreads)) _threads.emplace_back([this] { Work(); });
        }
        _wake.notify_one();
    }

    void WaitIdle() {
        std::unique_lock lock(All().mutex);
        All().jobDone.wait(lock, [this] { return _unfinished == 0; });
    }

    void EndIdleThreads(Seconds idle, Seconds trimAfter) {
        const Seconds now = Clock::RealTime();
        {
            std::unique_lock lock(All().mutex);
            if (_threads.empty() && _trimOwed && All().ending == 0 && now - _lastPush >= trimAfter) {
                _trimOwed = false;
                lock.unlock();
                MemoryStats::TrimHeap();
                return;
            }
            if (_threads.empty() || _unfinished > 0 || _toEnd > 0 || now - _lastPush < idle) return;
            // Counted at once, so that `WaitIdle` waits for them from now on.
            _toEnd = _threads.size();
            All().ending += static_cast<int>(_toEnd);
            _trimOwed = true;
        }
        _wake.notify_all();
    }

private:
    /// Made first on a thread that ends, so that it goes last, when what the thread's jobs left in its own storage,
    /// such as a font map, is gone too. The heap keeps the pages that held it until it is asked to give them back,
    /// which `EndIdleThreads` does later.
    struct Farewell {
        bool ending = false;
        ~Farewell() {
            if (!ending) return;
            const std::scoped_lock lock(All().mutex);
            --All().ending;
            All().jobDone.notify_all();
        }
    };

    void Work() {
        thread_local Farewell farewell;
        pthread_setname_np(pthread_self(), _name.substr(0, kLongestThreadName).c_str());
        MainQueue::SetThreadRank(_rank);
        std::unique_lock lock(All().mutex);
        while (true) {
            _wake.wait(lock, [this] { return _closing || _toEnd > 0 || !_jobs.empty(); });
            if (_jobs.empty() && !_closing) {
                // Ended while idle: the thread lets itself go, and the next job starts another.
                const auto self = std::ranges::find(_threads, std::this_thread::get_id(), &std::thread::get_id);
                self->detach();
                _threads.erase(self);
                --_toEnd;
                farewell.ending = true;
                return;
            }
            if (_jobs.empty()) return;
            Workers::Job job = std::move(_jobs.front());
            _jobs.pop_front();

            lock.unlock();
            Guard(job);
            job = nullptr;
            lock.lock();

            --_unfinished;
            --All().unfinished;
            if (_unfinished == 0) All().jobDone.notify_all();
        }
    }

    const std::string _name;
    const size_t _mostThreads;
    int _rank = 0;
    std::condition_variable _wake;
    std::deque<Workers::Job> _jobs;
    std::vector<std::thread> _threads;
    size_t _unfinished = 0;
    bool _closing = false;
    /// How many of the idle threads are still to end.
    size_t _toEnd = 0;
    /// Whether threads have ended since the heap was last trimmed here.
    bool _trimOwed = false;
    Seconds _lastPush{};
};

void Workers::Run(Job job) {
    static Immortal<detail::JobQueue> pool("Worker", All().poolThreads);
    pool->Push(std::move(job));
}

void Workers::RunForFrame(Job job) {
    static Immortal<detail::JobQueue> pool(
        "Frame worker", std::clamp<size_t>(std::thread::hardware_concurrency(), 2, kMostFrameThreads + 1) - 1);
    pool->Push(std::move(job));
}

namespace {

detail::JobQueue& TextPool() {
    static Immortal<detail::JobQueue> pool("Text worker", All().textThreads);
    return *pool;
}

}  // namespace

void Workers::RunText(Job job) {
    TextPool().Push(std::move(job));
}

void Workers::EndIdleTextWorkers(Seconds idle, Seconds trimAfter) {
    TextPool().EndIdleThreads(idle, trimAfter);
}

void Workers::WaitIdle() {
    std::unique_lock lock(All().mutex);
    All().jobDone.wait(lock, [] { return All().unfinished == 0 && All().ending == 0; });
}

void Workers::Settle() {
    // Bounded, because work that always posts more work must not keep the process from ending.
    constexpr int kMostRounds = 100;
    WaitIdle();
    for (int round = 0; round < kMostRounds && MainQueue::Drain(); ++round) WaitIdle();
}

void Workers::MakeRepeatable() {
    All().poolThreads = 1;
    All().textThreads = 1;
    MainQueue::MakeRepeatable();
}

SerialQueue::SerialQueue(std::string threadName)
    : _jobs(std::make_unique<detail::JobQueue>(std::move(threadName), 1)) {}

SerialQueue::~SerialQueue() {
    _jobs->WaitIdle();  // A job may still queue another.
}

void SerialQueue::Run(Workers::Job job) {
    _jobs->Push(std::move(job));
}

void SerialQueue::WaitIdle() {
    _jobs->WaitIdle();
}

}  // namespace vialto
