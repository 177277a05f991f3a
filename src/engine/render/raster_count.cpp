#include "engine/render/raster_count.hpp"

#include <atomic>

namespace vialto {
namespace {

std::atomic<int64_t> total{0};

}  // namespace

int64_t RasterCount::Total() {
    return total.load(std::memory_order_relaxed);
}

void RasterCount::Add() {
    total.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace vialto
