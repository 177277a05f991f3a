#include "engine/render/pixel_memory.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <numeric>

#include "base/memory_stats.hpp"
#include "engine/render/bitmap.hpp"

namespace vialto {
namespace {

constexpr std::uintptr_t kPage = 4096;
constexpr size_t kLargeCount = MemoryStats::kLargeBlock / sizeof(uint32_t);

std::uintptr_t OffsetInPage(const void* at) {
    return reinterpret_cast<std::uintptr_t>(at) % kPage;
}

// A screen's pixels, which the graphics library allocates, lie in pages of their own as a large picture's do: their
// rows must not start at the same offsets in their pages, or each copy from one to the other stalls on every load.
TEST(PixelMemoryTest, ALargePictureStartsFarFromWhereTheScreensPixelsStartInTheirPages) {
    MemoryStats::KeepLargeBlocksApart();
    for (const size_t count : {kLargeCount, size_t{540} * 960, size_t{1080} * 1920}) {
        const Bitmap picture{static_cast<int>(count), 1, PixelRows(count, 0xFF102030)};
        EXPECT_EQ(OffsetInPage(picture.pixels.data()), PixelMemory::kOffsetInPage) << count;
        EXPECT_EQ(picture.pixels.back(), 0xFF102030u) << count;
#if !__has_feature(address_sanitizer)
        // The sanitizer's allocator places blocks otherwise.
        const std::unique_ptr<void, decltype(&std::free)> screen(std::malloc(count * sizeof(uint32_t)), std::free);
        const auto apart = static_cast<std::intptr_t>(OffsetInPage(picture.pixels.data())) -
                           static_cast<std::intptr_t>(OffsetInPage(screen.get()));
        EXPECT_GE(std::abs(apart), 1024) << count;
#endif
    }
}

// Growing from small to large and back moves the pixels between both kinds of block, each freed as it was allocated.
TEST(PixelMemoryTest, PixelsKeepTheirValuesAsTheyMoveBetweenSmallAndLargeBlocks) {
    PixelRows pixels(kLargeCount - 1);
    std::iota(pixels.begin(), pixels.end(), 0u);
    pixels.push_back(static_cast<uint32_t>(kLargeCount - 1));
    pixels.resize(2 * kLargeCount + 3);
    for (const size_t kept : {2 * kLargeCount, kLargeCount, size_t{4096}, size_t{1}}) {
        pixels.resize(kept);
        pixels.shrink_to_fit();
        ASSERT_EQ(pixels.size(), kept);
        EXPECT_EQ(pixels[kept / 2], kept / 2 < kLargeCount ? kept / 2 : 0) << kept;
        EXPECT_EQ(pixels.front(), 0u) << kept;
    }
}

}  // namespace
}  // namespace vialto
