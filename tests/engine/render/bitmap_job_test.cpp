#include "engine/render/bitmap_job.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace vialto {
namespace {

using namespace std::chrono_literals;

/// A maker that a worker begins and then holds until it is let go; on the main thread it makes its bitmap at once.
struct HeldMaker {
    std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> begun{false};
    std::atomic<bool> letGo{false};
    std::atomic<int> made{0};

    BitmapJob::Maker Make(uint32_t pixel) {
        return [this, pixel] {
            if (std::this_thread::get_id() != main) {
                begun = true;
                while (!letGo) std::this_thread::sleep_for(1ms);
            }
            ++made;
            return Bitmap{1, 1, {pixel}};
        };
    }
    void AwaitBegun() const {
        while (!begun) std::this_thread::sleep_for(1ms);
    }
};

TEST(BitmapJobThreadTest, WhatAWorkerHoldsIsMadeHereTooWhenThatIsAsked) {
    HeldMaker maker;
    auto job = BitmapJob::Start(maker.Make(0xFF00FF00), BitmapJob::Late::MakeToo);
    maker.AwaitBegun();
    EXPECT_EQ(job->Take().pixels, std::vector<uint32_t>{0xFF00FF00}) << "made here, while the worker still holds it";
    maker.letGo = true;
    // The worker's bitmap goes with the job, which it keeps until it is done.
    job.reset();
    while (maker.made < 2) std::this_thread::sleep_for(1ms);
}

TEST(BitmapJobThreadTest, OtherwiseTheWorkersBitmapIsWaitedFor) {
    HeldMaker maker;
    const auto job = BitmapJob::Start(maker.Make(0xFF0000FF));
    maker.AwaitBegun();
    std::thread letGo([&] {
        std::this_thread::sleep_for(20ms);
        maker.letGo = true;
    });
    EXPECT_EQ(job->Take().pixels, std::vector<uint32_t>{0xFF0000FF});
    EXPECT_EQ(maker.made, 1) << "made once, by the worker";
    letGo.join();
}

}  // namespace
}  // namespace vialto
