#include "base/workers.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/main_queue.hpp"

namespace vialto {
namespace {

constexpr size_t kPoolThreads = 3;
/// Beside the main thread, which helps with the jobs that it waits for.
constexpr size_t kMostFrameThreads = 8;
constexpr size_t kLongestThreadName = 15;

/// What all queues share, so that "everything is idle" is one condition.
struct Shared {
    std::mutex mutex;
    std::condition_variable jobDone;
    int unfinished = 0;
    int queues = 0;
    size_t poolThreads = kPoolThreads;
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
        {
            const std::scoped_lock lock(All().mutex);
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

private:
    void Work() {
        pthread_setname_np(pthread_self(), _name.substr(0, kLongestThreadName).c_str());
        MainQueue::SetThreadRank(_rank);
        std::unique_lock lock(All().mutex);
        while (true) {
            _wake.wait(lock, [this] { return _closing || !_jobs.empty(); });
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

void Workers::WaitIdle() {
    std::unique_lock lock(All().mutex);
    All().jobDone.wait(lock, [] { return All().unfinished == 0; });
}

void Workers::Settle() {
    // Bounded, because work that always posts more work must not keep the process from ending.
    constexpr int kMostRounds = 100;
    WaitIdle();
    for (int round = 0; round < kMostRounds && MainQueue::Drain(); ++round) WaitIdle();
}

void Workers::MakeRepeatable() {
    All().poolThreads = 1;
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
