#include "engine/render/bitmap_job.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vialto {
namespace {

constexpr uint32_t kMadeHere = 0xFF00FF00;
constexpr uint32_t kMadeByTheWorker = 0xFF0000FF;

/// A maker that a worker begins and then holds until it is let go; on the main thread it makes its bitmap at once. The
/// two bitmaps differ, to tell who made the one that is taken.
struct HeldMaker {
    std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> begun{false};
    std::atomic<bool> letGo{false};
    std::atomic<int> madeHere{0};
    std::atomic<int> madeByTheWorker{0};

    BitmapJob::Maker Make() {
        return [this] {
            if (std::this_thread::get_id() == main) {
                ++madeHere;
                return Bitmap{1, 1, {kMadeHere}};
            }
            begun = true;
            begun.notify_all();
            letGo.wait(false);
            ++madeByTheWorker;
            madeByTheWorker.notify_all();
            return Bitmap{1, 1, {kMadeByTheWorker}};
        };
    }
    void LetGo() {
        letGo = true;
        letGo.notify_all();
    }
};

TEST(BitmapJobThreadTest, WhatAWorkerHoldsIsMadeHereTooWhenThatIsAsked) {
    HeldMaker maker;
    auto job = BitmapJob::Start(maker.Make(), BitmapJob::Late::MakeToo);
    maker.begun.wait(false);
    EXPECT_EQ(job->Take().pixels, PixelRows{kMadeHere}) << "made here, while the worker still holds it";
    // The worker's bitmap goes with the job, which it keeps until it is done.
    job.reset();
    maker.LetGo();
    maker.madeByTheWorker.wait(0);
}

TEST(BitmapJobThreadTest, OtherwiseTheWorkersBitmapIsWaitedFor) {
    HeldMaker maker;
    const auto job = BitmapJob::Start(maker.Make());
    maker.begun.wait(false);
    std::thread letGo([&] { maker.LetGo(); });
    EXPECT_EQ(job->Take().pixels, PixelRows{kMadeByTheWorker});
    EXPECT_EQ(maker.madeHere, 0);
    letGo.join();
}

}  // namespace
}  // namespace vialto
