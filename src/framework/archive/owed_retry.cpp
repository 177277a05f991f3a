#include "framework/archive/owed_retry.hpp"

#include <exception>
#include <vector>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/main_queue.hpp"
#include "base/unobserved_errors.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/runtime/app_handler_context.hpp"

namespace vialto::nimbra {
namespace {

/// Long enough for a disk that is full to be given room, short enough that little is at stake meanwhile.
constexpr Seconds kRetryPeriod = 5s;

struct Watch {
    Subscription timer;
    bool timing = false;
    std::vector<Subscription> lifeCycle;
};

Watch& TheWatch() {
    static Immortal<Watch> watch;
    return *watch;
}

void Schedule() {
    Watch& watch = TheWatch();
    if (watch.lifeCycle.empty() && AppHandlerContext::Exists()) {
        AppHandlerContext& host = AppHandlerContext::Instance();
        watch.lifeCycle.push_back(host.OnApplicationPauseEvent.Subscribe([](bool paused) {
            if (paused) ArchiveIo::RetryOwed();
        }));
        watch.lifeCycle.push_back(host.OnApplicationQuitEvent.Subscribe([] { ArchiveIo::RetryOwed(); }));
    }
    if (std::exchange(watch.timing, true)) return;
    watch.timer = MainQueue::PostAfter(kRetryPeriod, [] {
        TheWatch().timing = false;
        if (!ArchiveIo::HasOwed()) return;
        ArchiveIo::RetryOwed();
        Schedule();
    });
}

}  // namespace

void RetryOwedWhileRunning() {
    MainQueue::Post(Schedule);
}

void WriteOrOwe(const Path& file, const std::string& name, const std::function<void()>& write, bool owedBefore) {
    const bool owed = owedBefore || ArchiveIo::IsOwed(file);
    try {
        write();
    } catch (const FileError& error) {
        // Only the disk's refusal: a value that can't be encoded would fail each time again.
        const std::string message = fmt::format("Archive {} was not written: {}", name, error.what());
        if (!owed) Log::Error(message + "; its value is kept, and it is written again until it lands");
        ArchiveIo::Owe(file, [file, name, write] {
            try {
                write();
            } catch (const std::exception&) {
                return false;  // Still owed, as the log has said.
            }
            Log::Error(fmt::format("Archive {} has been written, as it was owed", name));
            return true;
        });
        RetryOwedWhileRunning();
        throw ReportedError(message);
    }
    if (!owed) return;
    ArchiveIo::Paid(file);
    // At the level of the error that it ends, as a preference file does.
    Log::Error(fmt::format("Archive {} has been written, as it was owed", name));
}

}  // namespace vialto::nimbra
