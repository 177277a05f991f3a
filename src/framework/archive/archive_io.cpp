#include "framework/archive/archive_io.hpp"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <set>
#include <string>
#include <utility>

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
};

IoState& State() {
    static Immortal<IoState> state;
    return *state;
}

void MarkDone(const std::string& file) {
    const std::scoped_lock lock(State().mutex);
    State().busy.erase(State().busy.find(file));
    State().jobDone.notify_all();
}

}  // namespace

Task<> ArchiveIo::Run(const Path& file, std::function<void()> job) {
    {
        const std::scoped_lock lock(State().mutex);
        State().busy.insert(file.native());
    }
    const TaskSource<> done;
    State().queue.Run([file = file.native(), done, job = std::move(job)] {
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            const std::string message = fmt::format("Archive {} was not written: {}", Path(file).filename().string(),
                                                    MessageOf(std::current_exception()));
            Log::Error(message);
            failure = std::make_exception_ptr(ReportedError(message));
        }
        MarkDone(file);
        if (failure) {
            done.SetException(failure);
        } else {
            done.SetResult();
        }
    });
    return done.GetTask();
}

bool ArchiveIo::IsBusy(const Path& file) {
    const std::scoped_lock lock(State().mutex);
    return State().busy.contains(file.native());
}

void ArchiveIo::WaitFor(const Path& file) {
    std::unique_lock lock(State().mutex);
    State().jobDone.wait(lock, [&] { return !State().busy.contains(file.native()); });
}

}  // namespace vialto::nimbra
