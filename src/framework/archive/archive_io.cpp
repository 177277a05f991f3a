/*
 * Runs archive writes one after another on a single queue and remembers, by path, which files have
 * unfinished jobs and which are owed a write. Run puts a retry of outstanding debts ahead of its
 * own job, unless one is waiting; both count their files as busy until done, which is what IsBusy
 * and WaitFor read. One mutex guards this bookkeeping and is not held while jobs, retries or stake
 * callbacks run, since those may take it themselves.
 */
#include "framework/archive/archive_io.hpp"

#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/unobserved_errors.hpp"
#include "base/workers.hpp"

namespace vialto::nimbra {
namespace {

struct IoState {
    SerialQueue queue{"Archive-Thread"};
    std::mutex mutex;
    std::condition_variable jobDone;
    std::multiset<std::string> busy;  ///< Each file once for every unfinished job.
    struct Owed {
        std::function<bool()> retry;
        Debt debt = Debt::Changes;
        std::function<std::vector<Path>()> atStake;  ///< Of a completion: the other files that its loss may cost.
    };
    std::map<std::string, Owed> owed;
    // True from the queuing of a retry until it starts, so that at most one waits at a time.
    bool retryQueued = false;
};

IoState& Io() {
    static Immortal<IoState> state;
    return *state;
}

void MarkDone(const std::string& file) {
    const std::scoped_lock lock(Io().mutex);
    // Erases a single entry through its iterator; erasing by value would drop the marks of every
    // other job on the file and wake waiters too early. The file must have been marked busy
    // before.
    Io().busy.erase(Io().busy.find(file));
    Io().jobDone.notify_all();
}

/// Tries each of `files` once, if it is still owed. On the archives' thread.
void RetryAll(const std::vector<std::string>& files) {
    {
        const std::scoped_lock lock(Io().mutex);
        // Cleared before the work, so that a debt arising during this round can have another round
        // queued.
        Io().retryQueued = false;
    }
    for (const std::string& file : files) {
        // Copied under the lock and called outside it, because the mutex isn't recursive and a
        // debt may be replaced or paid meanwhile.
        std::function<bool()> retry;
        {
            // One retry may have paid for others, written together with it.
            const std::scoped_lock lock(Io().mutex);
            const auto found = Io().owed.find(file);
            if (found != Io().owed.end()) retry = found->second.retry;
        }
        try {
            // An empty function means that the debt is already gone. A retry that gives false or
            // throws leaves the debt in place for a later round.
            if (retry && retry()) ArchiveIo::Paid(file);
        } catch (...) {  // NOLINT(bugprone-empty-catch): the debt was logged when it arose, and stays.
        }
        MarkDone(file);
    }
}

/// Queues `RetryAll` unless one is waiting. Under the lock. The owed files count as busy until it is done.
void QueueRetry(const std::string& exceptFile) {
    IoState& state = Io();
    if (state.retryQueued || state.owed.empty()) return;
    // With only "a" owed, a job for "a" queues no retry; with "a" and "b" owed, both are retried
    // ahead of it.
    if (state.owed.size() == 1 && state.owed.contains(exceptFile)) return;  // Its own job writes it.
    state.retryQueued = true;
    std::vector<std::string> files;
    for (const auto& [file, owed] : state.owed) {
        files.push_back(file);
        state.busy.insert(file);
    }
    state.queue.Run([files = std::move(files)] { RetryAll(files); });
}

}  // namespace

Task<> ArchiveIo::Run(const Path& file, std::function<void()> job) {
    return Run(std::vector<Path>{file}, std::move(job));
}

Task<> ArchiveIo::Run(std::vector<Path> files, std::function<void()> job) {
    {
        const std::scoped_lock lock(Io().mutex);
        // Queued before the job, so on the serial queue older debts get their attempt first. The
        // list must not be empty: its first file is the one excepted here and named in a failure
        // message.
        QueueRetry(files.front().native());
        for (const Path& file : files) Io().busy.insert(file.native());
    }
    const TaskSource<> done;
    Io().queue.Run([files = std::move(files), done, job = std::move(job)] {
        std::exception_ptr failure;
        try {
            // An error that is already a ReportedError passes on unchanged; any other is logged
            // here and wrapped in one, so the task fails with the same type either way.
            job();
        } catch (const ReportedError&) {
            failure = std::current_exception();
        } catch (...) {
            const std::string message = fmt::format("Archive {} was not written: {}", files.front().filename().string(),
                                                    MessageOf(std::current_exception()));
            Log::Error(message);
            failure = std::make_exception_ptr(ReportedError(message));
        }
        // The marks go before the task completes, so whoever continues from it doesn't find the
        // file busy on account of this very job.
        for (const Path& file : files) MarkDone(file.native());
        if (failure) {
            done.SetException(failure);
        } else {
            done.SetResult();
        }
    });
    return done.GetTask();
}

bool ArchiveIo::IsBusy(const Path& file) {
    const std::scoped_lock lock(Io().mutex);
    return Io().busy.contains(file.native());
}

void ArchiveIo::WaitFor(const Path& file) {
    std::unique_lock lock(Io().mutex);
    // Jobs queued for the file during the wait prolong it. A job must not wait for one of its own
    // files, since its mark is removed only after it returns.
    Io().jobDone.wait(lock, [&] { return !Io().busy.contains(file.native()); });
}

void ArchiveIo::Owe(const Path& file, std::function<bool()> retry, Debt debt) {
    const std::scoped_lock lock(Io().mutex);
    // One debt is kept per file: a newer one replaces the older, retry and kind included.
    Io().owed[file.native()] = {std::move(retry), debt, nullptr};
}

void ArchiveIo::Owe(const Path& file, std::function<bool()> retry, std::function<std::vector<Path>()> atStake) {
    const std::scoped_lock lock(Io().mutex);
    Io().owed[file.native()] = {std::move(retry), Debt::Completion, std::move(atStake)};
}

void ArchiveIo::Paid(const Path& file) {
    const std::scoped_lock lock(Io().mutex);
    Io().owed.erase(file.native());
}

void ArchiveIo::Forgive(const Path& file) {
    Paid(file);
}

bool ArchiveIo::IsOwed(const Path& file) {
    const std::scoped_lock lock(Io().mutex);
    return Io().owed.contains(file.native());
}

bool ArchiveIo::HasOwed() {
    const std::scoped_lock lock(Io().mutex);
    return !Io().owed.empty();
}

std::vector<Path> ArchiveIo::OwedFiles() {
    std::set<Path> files;
    std::vector<std::function<std::vector<Path>()>> stakes;
    {
        const std::scoped_lock lock(Io().mutex);
        for (const auto& [file, owed] : Io().owed) {
            // A debt of changes lists its own file. A completion's key is left out, and the files
            // that its callback names are listed instead; the set merges duplicates.
            if (owed.debt == Debt::Changes) files.emplace(file);
            if (owed.atStake) stakes.push_back(owed.atStake);
        }
    }
    // Outside the lock, which the writes that they may wait for take.
    for (const auto& stake : stakes) {
        for (Path& file : stake()) files.insert(std::move(file));
    }
    return {files.begin(), files.end()};
}

void ArchiveIo::ForgiveAll() {
    const std::scoped_lock lock(Io().mutex);
    // A retry that is already queued still runs, finds no debts and just removes its busy marks.
    Io().owed.clear();
}

void ArchiveIo::RetryOwed() {
    const std::scoped_lock lock(Io().mutex);
    // No job follows here that would write a file itself, so none is excepted and even a single
    // debt is retried.
    QueueRetry({});
}

}  // namespace vialto::nimbra
