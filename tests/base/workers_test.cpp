#include <gmock/gmock.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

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
    Workers::EndIdleTextWorkers(10s, 10s);
    Workers::RunText(UseThreadStorage);
    Time().Advance(9s);
    Workers::EndIdleTextWorkers(10s, 10s);
    Workers::WaitIdle();
    EXPECT_EQ(ThreadStorage::gone, gone);

    Time().Advance(1s);
    Workers::EndIdleTextWorkers(10s, 10s);
    Workers::WaitIdle();
    EXPECT_EQ(ThreadStorage::gone, made) << "every text worker has let go of its storage by the time the pool is idle";

    Workers::RunText(UseThreadStorage);
    Workers::WaitIdle();
    EXPECT_EQ(ThreadStorage::made, made + 1) << "a new thread took the job";
}

/// Many small blocks, as a font map's caches are, that go with the thread that made them; among them, now and then, one
/// that outlives the thread, so that they leave holes inside its heap rather than free pages at its end.
struct FontCaches {
    static constexpr int kBlocks = 4096;
    static constexpr size_t kBlock = 4096;
    static constexpr int kBlocksPerHole = 64;
    static inline std::vector<std::unique_ptr<char[]>> outliving;
    std::vector<std::unique_ptr<char[]>> blocks;
    FontCaches() {
        for (int block = 0; block < kBlocks; ++block) {
            blocks.push_back(std::make_unique<char[]>(kBlock));
            std::fill_n(blocks.back().get(), kBlock, 'x');
            if (block % kBlocksPerHole == 0) outliving.push_back(std::make_unique<char[]>(kBlock));
        }
    }
};

TEST(Workers, ThePagesOfWhatAnEndedTextWorkerHeldGoBackOnceThePoolHasRestedForTheTrim) {
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the sanitizers' allocators keep freed memory aside on purpose";
#endif
    const auto resident = [] {
        int64_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages >> pages;
        return pages * sysconf(_SC_PAGESIZE);
    };
    Workers::RunText([] { thread_local FontCaches caches; });
    Workers::WaitIdle();
    const int64_t held = resident();
    Time().Advance(2s);
    Workers::EndIdleTextWorkers(2s, 10s);
    Workers::WaitIdle();
    Time().Advance(8s);
    Workers::EndIdleTextWorkers(2s, 10s);
    EXPECT_LT(resident(), held - static_cast<int64_t>(FontCaches::kBlocks * FontCaches::kBlock) / 2);
    FontCaches::outliving.clear();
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
        Workers::EndIdleTextWorkers(0s, 0s);
        if (round % 3 == 0) Workers::WaitIdle();
        Workers::EndIdleTextWorkers(0s, 0s);
    }
    pusher.join();
    Workers::WaitIdle();
    EXPECT_EQ(done, 2 * kRounds);

    Workers::EndIdleTextWorkers(0s, 0s);
    Workers::WaitIdle();
    EXPECT_EQ(ThreadStorage::gone, ThreadStorage::made) << "every thread that ended let go of its storage first";
}

}  // namespace
}  // namespace vialto::test
