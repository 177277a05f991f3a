#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "base/workers.hpp"
#include "support/frames.hpp"

namespace vialto::test {
namespace {

/// Counts the threads that made one and those that have let go of it, as a thread's font map is made and let go.
struct ThreadStorage {
    static inline std::atomic<int> made = 0;
    static inline std::atomic<int> gone = 0;
    ThreadStorage() { ++made; }
    ~ThreadStorage() { ++gone; }
};

void UseThreadStorage() {
    thread_local ThreadStorage storage;
}

TEST(Workers, AnIdleTextWorkerEndsAndLetsGoOfWhatItsThreadHeldAndTheNextJobStartsAnother) {
    Workers::RunText(UseThreadStorage);
    Workers::WaitIdle();
    const int made = ThreadStorage::made;
    const int gone = ThreadStorage::gone;
    ASSERT_GE(made, 1);

    // Not idle long enough, then a job that keeps it busy.
    Time().Advance(9s);
    Workers::EndIdleTextWorkers(10s);
    Workers::RunText(UseThreadStorage);
    Time().Advance(9s);
    Workers::EndIdleTextWorkers(10s);
    Workers::WaitIdle();
    EXPECT_EQ(ThreadStorage::gone, gone);

    Time().Advance(1s);
    Workers::EndIdleTextWorkers(10s);
    Workers::WaitIdle();
    EXPECT_EQ(ThreadStorage::gone, made) << "every text worker has let go of its storage by the time the pool is idle";

    Workers::RunText(UseThreadStorage);
    Workers::WaitIdle();
    EXPECT_EQ(ThreadStorage::made, made + 1) << "a new thread took the job";
}

TEST(Workers, TextWorkersThatEndWhileJobsArriveFromAnyThreadLoseNoneAndAreWaitedFor) {
    constexpr int kRounds = 300;
    std::atomic<int> done = 0;
    const auto job = [&done] {
        UseThreadStorage();
        ++done;
    };
    // Jobs from another thread meanwhile, while the main thread ends the idle workers as soon as it may.
    std::thread pusher([&job] {
        for (int round = 0; round < kRounds; ++round) Workers::RunText(job);
    });
    for (int round = 0; round < kRounds; ++round) {
        Workers::RunText(job);
        Workers::EndIdleTextWorkers(0s);
        if (round % 3 == 0) Workers::WaitIdle();
        Workers::EndIdleTextWorkers(0s);
    }
    pusher.join();
    Workers::WaitIdle();
    EXPECT_EQ(done, 2 * kRounds);

    Workers::EndIdleTextWorkers(0s);
    Workers::WaitIdle();
    EXPECT_EQ(ThreadStorage::gone, ThreadStorage::made) << "every thread that ended let go of its storage first";
}

}  // namespace
}  // namespace vialto::test
