#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/memory_stats.hpp"

namespace vialto {

/// Where a picture's pixels lie. A block of `MemoryStats::kLargeBlock` or more has pages of its own, and would start a
/// few bytes into its first page, where the screen's pixels and those of every other such block start too. A row
/// copied or blended from one such block into another whose rows are as long then loads from the very offsets in their
/// pages that it has just stored to, and the processor holds each load back as though it read that store: a plain copy
/// of a backdrop costs twice as much. So a large block's pixels start halfway into a page, far from where any other
/// large block starts. Any thread.
struct PixelMemory {
    static constexpr std::size_t kOffsetInPage = 2048;

    static void* Allocate(std::size_t bytes);
    /// `bytes` as they were allocated.
    static void Free(void* pixels, std::size_t bytes);
};

template <class T>
struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>& /*other*/) {}  // NOLINT(google-explicit-constructor): as allocators are.

    T* allocate(std::size_t count) { return static_cast<T*>(PixelMemory::Allocate(count * sizeof(T))); }
    void deallocate(T* pixels, std::size_t count) { PixelMemory::Free(pixels, count * sizeof(T)); }

    template <class U>
    bool operator==(const PixelAllocator<U>& /*other*/) const {
        return true;
    }
};

/// 0xAARRGGBB, rows from the top down.
using PixelRows = std::vector<std::uint32_t, PixelAllocator<std::uint32_t>>;

}  // namespace vialto
