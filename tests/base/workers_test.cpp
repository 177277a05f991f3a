#include <gmock/gmock.h>

#include <atomic>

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

}  // namespace
}  // namespace vialto::test
