#pragma once

#include <cstdint>

namespace vialto {

/// The memory of this process, in bytes.
struct MemoryStats {
    static MemoryStats Now();
    /// Hands the heap's free pages back to the system.
    static void TrimHeap();

    int64_t Unused() const { return heap - heapUsed; }
    int64_t Allocated() const { return reserved - Unused(); }

    /// All that it holds, the heap included.
    int64_t reserved = 0;
    int64_t heap = 0;
    int64_t heapUsed = 0;
};

}  // namespace vialto
