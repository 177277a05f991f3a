#include "engine/render/pixel_memory.hpp"

#include <cstdlib>
#include <cstring>
#include <new>

namespace vialto {
namespace {

constexpr std::size_t kPage = 4096;
/// Before the pixels of a large block: where the block that holds them begins.
constexpr std::size_t kHeader = sizeof(void*);

bool IsLarge(std::size_t bytes) {
    return bytes >= static_cast<std::size_t>(MemoryStats::kLargeBlock);
}

}  // namespace

void* PixelMemory::Allocate(std::size_t bytes) {
    if (!IsLarge(bytes)) return ::operator new(bytes);
    // Room to move the pixels to the offset wanted in a page, with the header before them.
    auto* const block = static_cast<unsigned char*>(std::malloc(bytes + kPage + kHeader));
    if (!block) throw std::bad_alloc();
    const auto at = reinterpret_cast<std::uintptr_t>(block) + kHeader;
    const std::size_t skew = (kOffsetInPage + kPage - at % kPage) % kPage;
    unsigned char* const pixels = block + kHeader + skew;
    std::memcpy(pixels - kHeader, &block, kHeader);
    return pixels;
}

void PixelMemory::Free(void* pixels, std::size_t bytes) {
    if (!IsLarge(bytes)) return ::operator delete(pixels);
    void* block = nullptr;
    std::memcpy(&block, static_cast<unsigned char*>(pixels) - kHeader, kHeader);
    std::free(block);
}

}  // namespace vialto
