/*
 * Keeps two process-wide sums, one raised as a scope opens and one as it closes, so a bitmap still
 * being drawn is counted before its time is.
 */
#include "engine/render/raster_count.hpp"

#include <atomic>

namespace vialto {
namespace {

std::atomic<int64_t> total{0};
std::atomic<int64_t> totalNanoseconds{0};

}  // namespace

int64_t RasterCount::Total() {
    return total.load(std::memory_order_relaxed);
}

std::chrono::nanoseconds RasterCount::TotalTime() {
    return std::chrono::nanoseconds(totalNanoseconds.load(std::memory_order_relaxed));
}

RasterCount::Scope::Scope() : _start(std::chrono::steady_clock::now()) {
    total.fetch_add(1, std::memory_order_relaxed);
}

RasterCount::Scope::~Scope() {
    const auto spent = std::chrono::steady_clock::now() - _start;
    // Scopes open at once on several threads each add their whole span.
    totalNanoseconds.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count(),
                               std::memory_order_relaxed);
}

}  // namespace vialto
