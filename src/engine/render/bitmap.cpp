#include "engine/render/bitmap.hpp"

#include "engine/render/turned_rows.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <stdexcept>

#include <SDL_image.h>
#include <fmt/format.h>

#if __has_feature(thread_sanitizer)
// Pictures and texts are drawn on several threads at once, and the libraries that draw them share state among those
// threads behind locks of their own that the thread sanitizer cannot see: Fontconfig and Pango load fonts, GLib's
// allocator hands its blocks from thread to thread, Pango shares one shaping buffer, and the picture library shares its
// table of names.
extern "C" const char* __tsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "race:libfontconfig\nrace:libglib-2.0.so\nrace:libharfbuzz.so\nrace:librsvg-2.so\n";
}
#endif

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
    Bitmap bitmap{width, height, PixelRows(columns * height)};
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

Bitmap Bitmap::Turned(glm::vec2 size, float clockwise, bool mirrored) const {
    if (pixels.empty() || size.x <= 0 || size.y <= 0) return {};
    const float radians = clockwise * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Even sides, as a graphics device makes them, so that the centre falls between pixels.
    const auto side = [](float a, float b) {
        return std::max(2 * static_cast<int>(std::ceil((std::abs(a) + std::abs(b)) / 2)), 2);
    };
    Bitmap turned{side(size.x * cosine, size.y * sine), side(size.x * sine, size.y * cosine), {}};
    turned.pixels.assign(static_cast<size_t>(turned.width) * turned.height, 0);
    // Back from the turned picture to the upright one, and on to its texels, whose centres lie half a texel in.
    const double mirror = mirrored ? -1 : 1;
    const double perPixelX = width / static_cast<double>(size.x);
    const double perPixelY = height / static_cast<double>(size.y);
    const double uAlongRow = mirror * cosine * perPixelX;
    const double vAlongRow = -sine * perPixelY;
    const double uDownColumn = mirror * sine * perPixelX;
    const double vDownColumn = cosine * perPixelY;
    const TurnedRows::Picture picture{pixels.data(), width, height, width};
    for (int row = 0; row < turned.height; ++row) {
        const double dx = 0.5 - turned.width / 2.0;
        const double dy = row + 0.5 - turned.height / 2.0;
        const double u = dx * uAlongRow + dy * uDownColumn + width / 2.0 - 0.5;
        const double v = dx * vAlongRow + dy * vDownColumn + height / 2.0 - 0.5;
        int first = 0;
        int end = 0;
        TurnedRows::Span(picture, u, v, uAlongRow, vAlongRow, turned.width, first, end);
        if (first >= end) continue;
        TurnedRows::Sample(picture, u + first * uAlongRow, v + first * vAlongRow, uAlongRow, vAlongRow, end - first,
                           &turned.pixels[static_cast<size_t>(row) * turned.width + first]);
    }
    return turned;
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
