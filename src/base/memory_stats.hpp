#pragma once

#include <cstdint>

namespace vialto {

/// The memory of this process, in bytes.
struct MemoryStats {
    /// From this size on, a block has pages of its own once `KeepLargeBlocksApart` has been called.
    static constexpr int64_t kLargeBlock = 1 << 20;

    static MemoryStats Now();
    /// Hands the heap's free pages back to the system.
    static void TrimHeap();
    /// Gives each block of a megabyte or more, such as a picture's pixels, pages of its own, which go back to the
    /// system when it is freed. Left to itself, the allocator raises that size to the largest block yet freed, and
    /// pictures then lie in the heap of the thread that made them, where the holes that they leave stay resident.
    static void KeepLargeBlocksApart();

    int64_t Unused() const { return heap - heapUsed; }
    int64_t Allocated() const { return reserved - Unused(); }

    /// All that it holds, the heap included.
    int64_t reserved = 0;
    /// Its resident pages that no file backs: the heap's, in use or free, and those of threads' stacks and of mappings
    /// of its own.
    int64_t anonymous = 0;
    int64_t heap = 0;
    int64_t heapUsed = 0;
};

}  // namespace vialto
