#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/pixel_memory.hpp"

namespace vialto {

/// Pixels in memory: rows from the top down, each pixel 0xAARRGGBB with straight alpha.
struct Bitmap {
    static constexpr std::uint32_t kAlphaMask = 0xFF000000;

    int width = 0;
    int height = 0;
    PixelRows pixels;

    /// Converts Cairo's premultiplied ARGB32 rows, `stride` bytes apart. Transparent pixels take a
    /// neighbour's colour, so that filtering draws no dark fringe.
    static Bitmap FromPremultiplied(const unsigned char* rows, int width, int height, int stride);

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    /// Replaces every colour by its brightness.
    void Desaturate();

    /// Multiplies every channel by that of `tint` (0xAARRGGBB), as a graphics device's colour and alpha modulation
    /// does, so that a plain copy of the result looks the same as a modulated copy of the original.
    void Tint(std::uint32_t tint);

    bool IsOpaque() const;

    /// This bitmap stretched to `size` pixels, mirrored left to right if asked, and turned `clockwise` degrees about
    /// its centre, on a bitmap that just holds it, with bilinear filtering. It looks as a graphics device's turned copy
    /// does, so an upright copy of it centred where that would be can take its place.
    Bitmap Turned(glm::vec2 size, float clockwise, bool mirrored) const;

    /// Throws `std::runtime_error` when the file can't be written.
    void SavePng(const std::filesystem::path& file) const;
};

}  // namespace vialto
