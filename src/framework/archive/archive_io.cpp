#include "framework/archive/archive_io.hpp"

#include <condition_variable>
#include <mutex>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/workers.hpp"

namespace vialto::nimbra {
namespace {

struct IoState {
    SerialQueue queue{"Archive-Thread"};
    std::mutex mutex;
    std::condition_variable jobDone;
    std::multiset<Path> busy;  ///< Each file once for every unfinished job.
};

IoState& State() {
    static Immortal<IoState> state;
    return *state;
}

void MarkDone(const Path& file) {
    const std::scoped_lock lock(State().mutex);
    State().busy.erase(State().busy.find(file));
    State().jobDone.notify_all();
}

}  // namespace

Task<> ArchiveIo::Run(const Path& file, std::function<void()> job) {
    {
        const std::scoped_lock lock(State().mutex);
        State().busy.insert(file);
    }
    const TaskSource<> done;
    State().queue.Run([file, done, job = std::move(job)] {
        try {
            job();
        } catch (...) {
            Log::Error(fmt::format("Archive {} was not written: {}", file.filename().string(),
                                   MessageOf(std::current_exception())));
        }
        MarkDone(file);
        done.SetResult();
    });
    return done.GetTask();
}

bool ArchiveIo::IsBusy(const Path& file) {
    const std::scoped_lock lock(State().mutex);
    return State().busy.contains(file);
}

void ArchiveIo::WaitFor(const Path& file) {
    std::unique_lock lock(State().mutex);
    State().jobDone.wait(lock, [&] { return !State().busy.contains(file); });
}

}  // namespace vialto::nimbra
