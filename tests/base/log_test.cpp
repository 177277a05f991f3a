/*
 * Checks that a listener may block on another thread that itself logs, which would stall if the
 * log held a lock while calling its listeners.
 */
#include "base/log.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "base/clock.hpp"

namespace vialto {
namespace {

TEST(LogTest, AListenerMayWaitForAThreadThatLogs) {
    constexpr Seconds kPatience = 10s;
    std::atomic<int> heard = 0;
    std::future<void> worker;
    bool workerLoggedInTime = false;
    const Subscription listening = Log::Listen([&](LogType, std::string_view message) {
        ++heard;
        // The worker's message is heard here too, and without this return it would start another
        // worker.
        if (message != "first") return;
        worker = std::async(std::launch::async, [] { Log::Info("from a worker"); });
        workerLoggedInTime = worker.wait_for(kPatience) == std::future_status::ready;
    });
    Log::Info("first");
    worker.wait();
    EXPECT_TRUE(workerLoggedInTime);
    EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace vialto
