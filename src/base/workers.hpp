#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/clock.hpp"

namespace vialto {

/// The worker pool. A job takes a snapshot of what it needs and answers through `MainQueue`; it never waits for the
/// main thread or for another job. An exception that leaves a job is logged.
class Workers {
public:
    using Job = std::function<void()>;

    /// From any thread.
    static void Run(Job job);

    /// For a job whose result the main thread waits for before its frame ends, such as a raster that the frame shows:
    /// a pool of its own, as wide as the machine allows, even when repeatable, for nothing that such a job makes can
    /// depend on the order in which they run. Such a job posts nothing to the main queue.
    static void RunForFrame(Job job);

    /// For a job that lays out or draws text. Each thread that does so holds a font map of its own, which maps every
    /// font file that it uses and fills caches of its own, some megabytes for the fonts of a few scripts; so text is
    /// kept to the main thread and this pool of two. Under `MakeRepeatable`, one.
    static void RunText(Job job);

    /// Ends the text pool's threads, and so gives back their fonts, once no job has come to it for `idle` of
    /// `Clock::RealTime`; the next job starts one again. The pages of the heap that held them go back once none has
    /// come for `trimAfter`: a trim gives back the very pages that the next burst of work faults in again, so it waits
    /// until the work that needed the fonts is long over. From the main thread, as often as it likes.
    static void EndIdleTextWorkers(Seconds idle, Seconds trimAfter);

    /// Blocks until the pool and every `SerialQueue` have nothing left to do.
    static void WaitIdle();

    /// Alternates `WaitIdle` and draining the main queue until neither has work. For the end of the process.
    static void Settle();

    /// One worker, and a fixed order of answers, so that the same inputs give the same run. Call it before any job.
    static void MakeRepeatable();
};

namespace detail {
class JobQueue;
}

/// A thread of its own that runs jobs in order. Its destructor finishes those that are queued.
class SerialQueue {
public:
    explicit SerialQueue(std::string threadName);
    ~SerialQueue();

    /// From any thread.
    void Run(Workers::Job job);

    /// Blocks until the jobs queued so far, and those they queue, are done.
    void WaitIdle();

private:
    std::unique_ptr<detail::JobQueue> _jobs;
};

}  // namespace vialto
