#include "engine/render/bitmap.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <SDL_image.h>
#include <fmt/format.h>

namespace vialto {
namespace {

constexpr uint32_t kColorMask = ~Bitmap::kAlphaMask;

uint32_t Channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

uint32_t Unpremultiplied(uint32_t pixel) {
    const uint32_t alpha = Channel(pixel, 24);
    if (alpha == 0 || alpha == 0xFF) return pixel;
    const auto restore = [&](int shift) {
        return std::min(0xFFu, (Channel(pixel, shift) * 0xFF + alpha / 2) / alpha) << shift;
    };
    return (pixel & Bitmap::kAlphaMask) | restore(16) | restore(8) | restore(0);
}

/// Gives each clear pixel of a row or column the colour of the pixel before or after it.
void Bleed(uint32_t* line, size_t count, size_t step) {
    for (size_t i = step; i < count * step; i += step) {
        if (line[i] == 0) line[i] = line[i - step] & kColorMask;
        if (line[i - step] == 0) line[i - step] = line[i] & kColorMask;
    }
}

}  // namespace

Bitmap Bitmap::FromPremultiplied(const unsigned char* rows, int width, int height, int stride) {
    if (!rows || width <= 0 || height <= 0) return {};
    const auto columns = static_cast<size_t>(width);
    Bitmap bitmap{width, height, std::vector<uint32_t>(columns * height)};
    for (int y = 0; y < height; ++y) {
        uint32_t* row = &bitmap.pixels[y * columns];
        std::memcpy(row, rows + static_cast<size_t>(y) * stride, columns * sizeof(uint32_t));
        std::transform(row, row + width, row, Unpremultiplied);
        Bleed(row, columns, 1);
    }
    if (!bitmap.IsOpaque()) {
        for (size_t x = 0; x < columns; ++x) Bleed(&bitmap.pixels[x], height, columns);
    }
    return bitmap;
}

void Bitmap::Desaturate() {
    for (uint32_t& pixel : pixels) {
        const uint32_t brightness = (77 * Channel(pixel, 16) + 150 * Channel(pixel, 8) + 29 * Channel(pixel, 0)) >> 8;
        pixel = (pixel & kAlphaMask) | (brightness * 0x010101);
    }
}

void Bitmap::Tint(uint32_t tint) {
    const auto scaled = [&](uint32_t pixel, int shift) {
        return Channel(pixel, shift) * Channel(tint, shift) / 0xFF << shift;
    };
    for (uint32_t& pixel : pixels) pixel = scaled(pixel, 24) | scaled(pixel, 16) | scaled(pixel, 8) | scaled(pixel, 0);
}

bool Bitmap::IsOpaque() const {
    return std::ranges::all_of(pixels, [](uint32_t pixel) { return pixel >= kAlphaMask; });
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
    // SDL only reads the pixels, but its surfaces are never const.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), width, height, 32, width * 4,
                                           SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw std::runtime_error(fmt::format("Cannot write {}: {}", file.string(), SDL_GetError()));
    }
}

}  // namespace vialto
