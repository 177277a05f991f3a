#include "framework/archive/owed_retry.hpp"

#include <vector>

#include "base/immortal.hpp"
#include "base/main_queue.hpp"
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

}  // namespace vialto::nimbra
