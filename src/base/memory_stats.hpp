#pragma once

#include <cstdint>

namespace vialto {

/// The memory of this process, in bytes.
struct MemoryStats {
    static MemoryStats Now();
    /// Hands the heap's free pages back to the system.
    static void TrimHeap();
    /// From now on every large block, such as a picture's pixels, is mapped on its own and handed back to the system
    /// as it is freed. Left to itself the allocator raises that limit each time such a block is freed, so that the
    /// next pictures of about that size are cut from heaps that keep their pages when they are freed: a game that
    /// opens and closes panels then holds tens of MB that it no longer uses. Once, as the process starts.
    static void ReturnLargeBlocks();

    int64_t Unused() const { return heap - heapUsed; }
    int64_t Allocated() const { return reserved - Unused(); }

    /// All that it holds, the heap included.
    int64_t reserved = 0;
    int64_t heap = 0;
    int64_t heapUsed = 0;
};

}  // namespace vialto
