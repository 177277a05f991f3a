/*
 * Combines the kernel's page counts with the allocator's own figures, and tunes that allocator.
 */
#include "base/memory_stats.hpp"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace vialto {

MemoryStats MemoryStats::Now() {
    int64_t mappedPages = 0;
    int64_t residentPages = 0;
    // Of files, or shared with another process.
    int64_t sharedPages = 0;
    // If this can't be read the counts stay 0, and `reserved` falls back to the heap.
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages >> sharedPages;

    const struct mallinfo2 info = mallinfo2();
    const auto heap = static_cast<int64_t>(info.arena + info.hblkhd);
    const int64_t page = sysconf(_SC_PAGESIZE);
    // Heap pages never touched aren't resident, so the heap can exceed the resident size; the
    // larger figure keeps `Allocated` from dropping below `heapUsed`.
    return {.reserved = std::max(residentPages * page, heap),
            .anonymous = (residentPages - sharedPages) * page,
            .heap = heap,
            .heapUsed = static_cast<int64_t>(info.uordblks + info.hblkhd)};
}

void MemoryStats::TrimHeap() {
    malloc_trim(0);
}

void MemoryStats::KeepLargeBlocksApart() {
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlock));
}

}  // namespace vialto
