// Internal to engine/render: the sampling that turned copies share, made in memory ahead of time or straight in a
// software screen's rows.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vialto::TurnedRows {

/// Of two pixels, channel by channel: `b` weighs `weight` in 256ths. Two channels at a time, each in 16 bits.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t redBlue = (((a & 0x00FF00FF) * keep + (b & 0x00FF00FF) * weight) >> 8) & 0x00FF00FF;
    const uint32_t alphaGreen = (((a >> 8) & 0x00FF00FF) * keep + ((b >> 8) & 0x00FF00FF) * weight) & 0xFF00FF00;
    return redBlue | alphaGreen;
}

/// Cuts [from, to) to where `start + step * x` lies within [low, high).
inline void Within(double start, double step, double low, double high, double& from, double& to) {
    if (std::abs(step) < 1e-12) {
        if (start < low || start >= high) to = from;
        return;
    }
    const double a = (low - start) / step;
    const double b = (high - start) / step;
    from = std::max(from, std::min(a, b));
    to = std::min(to, std::max(a, b));
}

/// A picture of `width` × `height` pixels 0xAARRGGBB, rows `stride` apart, sampled along a line of a turned copy.
struct Picture {
    const uint32_t* pixels;
    int width;
    int height;
    int stride;
};

/// Of the `count` pixels of a row whose first samples the picture at texel (u, v), each next one a step (du, dv)
/// further, in texels whose centres are at whole numbers: the first and the end of those that can show any of it.
inline void Span(const Picture& picture, double u, double v, double du, double dv, int count, int& first, int& end) {
    double from = 0;
    double to = count;
    Within(u, du, -1, picture.width, from, to);
    Within(v, dv, -1, picture.height, from, to);
    // A row that runs nearly along the picture's edge puts its bounds billions of pixels away, beyond any `int`.
    const auto within = [count](double at) {
        return static_cast<int>(std::ceil(std::clamp(at, 0.0, static_cast<double>(count))));
    };
    first = within(from);
    end = within(to);
}

/// Samples `count` pixels along such a line into `out`: each mixes the four texels around its point by how near it
/// lies to each, channel by channel, as a graphics device's filtered turning does; texels beyond the picture are clear.
inline void Sample(const Picture& picture, double u, double v, double du, double dv, int count, uint32_t* out) {
    constexpr double kOne = 65536;
    auto fixedU = static_cast<int64_t>(std::llround(u * kOne));
    auto fixedV = static_cast<int64_t>(std::llround(v * kOne));
    const auto stepU = static_cast<int64_t>(std::llround(du * kOne));
    const auto stepV = static_cast<int64_t>(std::llround(dv * kOne));
    const auto texel = [&](int x, int y) -> uint32_t {
        return x < 0 || y < 0 || x >= picture.width || y >= picture.height
                   ? 0
                   : picture.pixels[static_cast<ptrdiff_t>(y) * picture.stride + x];
    };
    for (int i = 0; i < count; ++i, fixedU += stepU, fixedV += stepV) {
        const auto x = static_cast<int>(fixedU >> 16);
        const auto y = static_cast<int>(fixedV >> 16);
        // The weights in 256ths, rounded.
        const auto wx = static_cast<uint32_t>(((fixedU & 0xFFFF) + 0x80) >> 8);
        const auto wy = static_cast<uint32_t>(((fixedV & 0xFFFF) + 0x80) >> 8);
        uint32_t a;
        uint32_t b;
        uint32_t c;
        uint32_t d;
        if (x >= 0 && y >= 0 && x + 1 < picture.width && y + 1 < picture.height) {
            const uint32_t* at = picture.pixels + static_cast<ptrdiff_t>(y) * picture.stride + x;
            a = at[0];
            b = at[1];
            c = at[picture.stride];
            d = at[picture.stride + 1];
        } else {
            a = texel(x, y);
            b = texel(x + 1, y);
            c = texel(x, y + 1);
            d = texel(x + 1, y + 1);
        }
        out[i] = ((a | b | c | d) >> 24) == 0 ? 0 : Mix(Mix(a, b, wx), Mix(c, d, wx), wy);
    }
}

}  // namespace vialto::TurnedRows
