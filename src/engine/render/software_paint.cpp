#include "engine/render/software_paint.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/clock.hpp"
#include "base/immortal.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/composer.hpp"

#include "engine/render/software_rows.hpp"
#include "engine/render/software_rows_wide.hpp"
#include "engine/render/turned_rows.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vialto::SoftwarePaint {
namespace {

constexpr uint32_t kAlpha = Bitmap::kAlphaMask;
constexpr uint32_t kWhite = 0xFFFFFFFF;
/// The most that a stretched copy is made of here, in pixels: the memory for it is kept, and the device makes larger
/// ones in memory of its own.
constexpr int64_t kMostStretchedPixels = 4'000'000;
/// As long as a picture's rasters that no frame draws are kept, in real time.
constexpr Seconds kKeepStretched = 10s;

/// The memory that stretched copies are made in, kept from copy to copy, and given back once no frame has needed as
/// much for `kKeepStretched`, as when a panel that grew into place has closed.
struct Stretched {
    PixelRows pixels;
    /// The largest copy made in it.
    size_t most = 0;
    /// Whether a copy of the present frame has been as large.
    bool neededMost = false;
    /// When a frame last had one.
    Seconds lastNeededMost{};
};

Stretched& StretchedPixels() {
    static Immortal<Stretched> stretched;
    return *stretched;
}

// One pixel at a time, as the device's blitter makes it. A plain blended copy divides by 256, each term apart, and
// keeps a pixel that is transparent or opaque as it is; a modulated one divides by 255.

uint32_t BlendOne(uint32_t source, uint32_t target) {
    const uint32_t alpha = source >> 24;
    if (alpha == 0) return target;
    if (alpha == 255) return source;
    // The alpha channel is blended as though the source's were opaque.
    source |= kAlpha;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t from = (source >> shift) & 255;
        const uint32_t behind = (target >> shift) & 255;
        out |= (((from * alpha) >> 8) + ((behind * (255 - alpha)) >> 8)) << shift;
    }
    return out;
}

uint32_t ModulatedOne(uint32_t source, uint32_t target, uint32_t mod, bool add) {
    const uint32_t alpha = (source >> 24) * (mod >> 24) / 255;
    const uint32_t inverse = 255 - alpha;
    uint32_t out = add ? target & kAlpha : (alpha + inverse * (target >> 24) / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t from = ((source >> shift) & 255) * ((mod >> shift) & 255) / 255 * alpha / 255;
        const uint32_t behind = (target >> shift) & 255;
        out |= (add ? std::min<uint32_t>(255, from + behind) : from + inverse * behind / 255) << shift;
    }
    return out;
}

#if defined(__SSE2__)

/// Four pixels at a time.
struct Narrow {
    using Vector = __m128i;
    static constexpr int kPixels = 4;

    static Vector Load(const uint32_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
    static void Store(uint32_t* at, Vector value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), value); }
    static Vector Zero() { return _mm_setzero_si128(); }
    static Vector Splat32(uint32_t value) { return _mm_set1_epi32(static_cast<int>(value)); }
    static Vector Splat16(int value) { return _mm_set1_epi16(static_cast<short>(value)); }
    /// Of two pixels widened to 16 bits a channel.
    static Vector ColourLanes() { return _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1); }
    static Vector And(Vector a, Vector b) { return _mm_and_si128(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
    /// Not `a`, and `b`.
    static Vector AndNot(Vector a, Vector b) { return _mm_andnot_si128(a, b); }
    static Vector Equal32(Vector a, Vector b) { return _mm_cmpeq_epi32(a, b); }
    static bool All(Vector mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }
    static Vector Low(Vector pixels) { return _mm_unpacklo_epi8(pixels, _mm_setzero_si128()); }
    static Vector High(Vector pixels) { return _mm_unpackhi_epi8(pixels, _mm_setzero_si128()); }
    static Vector Pack(Vector low, Vector high) { return _mm_packus_epi16(low, high); }
    static Vector Add16(Vector a, Vector b) { return _mm_add_epi16(a, b); }
    static Vector AddSaturated16(Vector a, Vector b) { return _mm_adds_epu16(a, b); }
    static Vector Subtract16(Vector a, Vector b) { return _mm_sub_epi16(a, b); }
    static Vector Multiply16(Vector a, Vector b) { return _mm_mullo_epi16(a, b); }
    static Vector MultiplyHigh16(Vector a, Vector b) { return _mm_mulhi_epu16(a, b); }
    static Vector ShiftRight16(Vector value, int bits) { return _mm_srli_epi16(value, bits); }
    /// Each pixel's alpha lane in all four of its lanes.
    static Vector SpreadAlpha(Vector wide) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xFF), 0xFF); }
};

#endif

/// Whether the rows are made eight pixels at a time, where the processor can.
bool& UsesWideRows() {
    static bool wide = WideRows::Available();
    return wide;
}

}  // namespace

void UseWideRows(bool wide) {
    UsesWideRows() = wide && WideRows::Available();
}

// Eight pixels at a time where the processor can, then four, and the rest one at a time.

void BlendRow(const uint32_t* source, uint32_t* target, int count) {
    int done = UsesWideRows() ? WideRows::Blend(source, target, count) : 0;
#if defined(__SSE2__)
    done += rows::Blend<Narrow>(source + done, target + done, count - done);
#endif
    for (; done < count; ++done) target[done] = BlendOne(source[done], target[done]);
}

void ModulatedRow(const uint32_t* source, uint32_t* target, int count, uint32_t mod, bool add) {
    int done = UsesWideRows() ? WideRows::Modulated(source, target, count, mod, add) : 0;
#if defined(__SSE2__)
    done += rows::Modulated<Narrow>(source + done, target + done, count - done, mod, add);
#endif
    for (; done < count; ++done) target[done] = ModulatedOne(source[done], target[done], mod, add);
}

void FillRow(uint32_t colour, uint32_t* target, int count) {
    int done = UsesWideRows() ? WideRows::Fill(colour, target, count) : 0;
#if defined(__SSE2__)
    done += rows::Fill<Narrow>(colour, target + done, count - done);
#endif
    for (; done < count; ++done) target[done] = ModulatedOne(colour, target[done], kWhite, false);
}

namespace {

std::unordered_map<SDL_Renderer*, std::function<SDL_Surface*()>>& Screens() {
    // A renderer may be destroyed as the process ends.
    static Immortal<std::unordered_map<SDL_Renderer*, std::function<SDL_Surface*()>>> screens;
    return *screens;
}

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

SurfacePtr Wrap(const uint32_t* pixels, int width, int height) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888));
}

uint32_t Packed(const SDL_Color& colour) {
    return static_cast<uint32_t>(colour.a) << 24 | static_cast<uint32_t>(colour.r) << 16 |
           static_cast<uint32_t>(colour.g) << 8 | colour.b;
}

/// How a copy's pixels meet those behind them.
enum class Cover { Replace, Blend, Modulate };

/// The rows of `shown`, which lies in the screen, from a source whose pixel for the screen's (x, y) is at
/// `from + (y - shown.y) * fromPitch + (x - shown.x)`.
void CoverRows(SDL_Surface& screen, const SDL_Rect& shown, const uint32_t* from, int fromPitch, Cover cover,
               uint32_t mod, bool add) {
    const int pitch = screen.pitch / 4;
    uint32_t* to = static_cast<uint32_t*>(screen.pixels) + static_cast<ptrdiff_t>(shown.y) * pitch + shown.x;
    for (int row = 0; row < shown.h; ++row, from += fromPitch, to += pitch) {
        switch (cover) {
            case Cover::Replace:
                std::copy_n(from, shown.w, to);
                break;
            case Cover::Blend:
                BlendRow(from, to, shown.w);
                break;
            case Cover::Modulate:
                ModulatedRow(from, to, shown.w, mod, add);
                break;
        }
    }
}

/// The device's own nearest-neighbour sampling, where it stretches and blends in one pass.
void SampleNearest(const Bitmap& bitmap, const SDL_Rect& source, glm::ivec2 size, uint32_t* out) {
    const uint32_t stepX = (static_cast<uint32_t>(source.w) << 16) / static_cast<uint32_t>(size.x);
    const uint32_t stepY = (static_cast<uint32_t>(source.h) << 16) / static_cast<uint32_t>(size.y);
    uint32_t y = stepY / 2;
    for (int row = 0; row < size.y; ++row, y += stepY) {
        const uint32_t* line =
            bitmap.pixels.data() + static_cast<ptrdiff_t>(source.y + (y >> 16)) * bitmap.width + source.x;
        uint32_t x = stepX / 2;
        for (int column = 0; column < size.x; ++column, x += stepX) *out++ = line[x >> 16];
    }
}

bool PaintCopy(SDL_Surface& screen, const SDL_Rect& clip, const PaintOp& op) {
    const Bitmap& bitmap = *op.bitmap;
    const SDL_Rect& source = op.source;
    const SDL_Rect& target = op.target;
    if (bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height || source.x < 0 || source.y < 0 ||
        source.w <= 0 || source.h <= 0 || source.x + source.w > bitmap.width || source.y + source.h > bitmap.height ||
        target.w <= 0 || target.h <= 0) {
        return false;
    }
    SDL_Rect shown;
    if (!SDL_IntersectRect(&target, &clip, &shown)) return true;
    const uint32_t mod = Packed(op.color);
    const bool add = op.blend == SDL_BLENDMODE_ADD;
    const bool replaces = op.blend == SDL_BLENDMODE_NONE;
    Cover cover = replaces ? Cover::Replace : mod == kWhite && !add ? Cover::Blend : Cover::Modulate;
    if (source.w == target.w && source.h == target.h) {
        const uint32_t* from = bitmap.pixels.data() +
                               static_cast<ptrdiff_t>(source.y + shown.y - target.y) * bitmap.width + source.x +
                               shown.x - target.x;
        CoverRows(screen, shown, from, bitmap.width, cover, mod, add);
        return true;
    }
    // A stretched copy within the screen is stretched and blended as a whole by the device, which cuts the source
    // rectangle in proportion when a clip cuts it; one that leaves the screen is stretched first, and then cut.
    const bool inside =
        target.x >= 0 && target.y >= 0 && target.x + target.w <= screen.w && target.y + target.h <= screen.h;
    const int64_t area = static_cast<int64_t>(target.w) * target.h;
    if ((inside && !SDL_RectEquals(&shown, &target)) || area > kMostStretchedPixels) return false;
    const SDL_ScaleMode mode = op.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    Stretched& kept = StretchedPixels();
    if (static_cast<size_t>(area) >= kept.most) {
        kept.most = static_cast<size_t>(area);
        kept.neededMost = true;
    }
    PixelRows& stretched = kept.pixels;
    stretched.resize(static_cast<size_t>(area));
    // Where the device stretches and blends in one pass, it samples as its blitters do, and divides as they do.
    if (mode == SDL_ScaleModeNearest && inside && !replaces) {
        SampleNearest(bitmap, source, {target.w, target.h}, stretched.data());
        cover = Cover::Modulate;
    } else {
        const SurfacePtr from = Wrap(bitmap.pixels.data(), bitmap.width, bitmap.height);
        const SurfacePtr to = Wrap(stretched.data(), target.w, target.h);
        if (!from || !to) return false;
        const int failed = mode == SDL_ScaleModeNearest ? SDL_SoftStretch(from.get(), &source, to.get(), nullptr)
                                                        : SDL_SoftStretchLinear(from.get(), &source, to.get(), nullptr);
        if (failed != 0) return false;
    }
    const uint32_t* from =
        stretched.data() + static_cast<ptrdiff_t>(shown.y - target.y) * target.w + (shown.x - target.x);
    CoverRows(screen, shown, from, target.w, cover, mod, add);
    return true;
}

/// A turned copy, made in the screen's rows as the device's turned copies are: each screen pixel that falls on the
/// picture takes the four texels around the point it shows, mixed by how near it lies to each, channel by channel, and
/// is then blended as a plain copy's pixel is. The device turns the whole picture into a fresh surface first, and only
/// then copies what shows; this samples only the pixels that show. It matches the device's pixels to within a step or
/// two of each channel, not exactly.
bool PaintTurned(SDL_Surface& screen, const SDL_Rect& clip, const PaintOp& op) {
    const Bitmap& bitmap = *op.bitmap;
    const SDL_Rect& source = op.source;
    const SDL_FRect& target = op.turnedTarget;
    if (bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height || source.x < 0 || source.y < 0 ||
        source.w <= 0 || source.h <= 0 || source.x + source.w > bitmap.width || source.y + source.h > bitmap.height ||
        !(target.w >= 1) || !(target.h >= 1) || !std::isfinite(op.angle)) {
        return false;
    }
    const double radians = op.angle * std::numbers::pi / 180;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    const double centreX = target.x + target.w / 2.0;
    const double centreY = target.y + target.h / 2.0;
    const double halfX = (std::abs(cosine) * target.w + std::abs(sine) * target.h) / 2;
    const double halfY = (std::abs(sine) * target.w + std::abs(cosine) * target.h) / 2;
    const SDL_Rect around{static_cast<int>(std::floor(centreX - halfX)), static_cast<int>(std::floor(centreY - halfY)),
                          static_cast<int>(std::ceil(2 * halfX)) + 2, static_cast<int>(std::ceil(2 * halfY)) + 2};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&around, &clip, &shown)) return true;
    const uint32_t mod = Packed(op.color);
    const bool add = op.blend == SDL_BLENDMODE_ADD;
    const bool plain = mod == kWhite && !add;
    // From a screen pixel's offset from the centre back to the upright picture, then to its texels, whose centres lie
    // half a texel in.
    const double mirror = op.flip & SDL_FLIP_HORIZONTAL ? -1 : 1;
    const double perPixelX = source.w / static_cast<double>(target.w);
    const double perPixelY = source.h / static_cast<double>(target.h);
    const double uAlongRow = mirror * cosine * perPixelX;
    const double vAlongRow = -sine * perPixelY;
    const double uDownColumn = mirror * sine * perPixelX;
    const double vDownColumn = cosine * perPixelY;
    const TurnedRows::Picture picture{bitmap.pixels.data() + static_cast<ptrdiff_t>(source.y) * bitmap.width + source.x,
                                      source.w, source.h, bitmap.width};
    static Immortal<std::vector<uint32_t>> row;
    const int pitch = screen.pitch / 4;
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        const double dx = shown.x + 0.5 - centreX;
        const double dy = y + 0.5 - centreY;
        const double u = dx * uAlongRow + dy * uDownColumn + source.w / 2.0 - 0.5;
        const double v = dx * vAlongRow + dy * vDownColumn + source.h / 2.0 - 0.5;
        int first = 0;
        int end = 0;
        TurnedRows::Span(picture, u, v, uAlongRow, vAlongRow, shown.w, first, end);
        if (first >= end) continue;
        row->resize(static_cast<size_t>(end - first));
        TurnedRows::Sample(picture, u + first * uAlongRow, v + first * vAlongRow, uAlongRow, vAlongRow, end - first,
                           row->data());
        uint32_t* into = static_cast<uint32_t*>(screen.pixels) + static_cast<ptrdiff_t>(y) * pitch + shown.x + first;
        if (plain) {
            BlendRow(row->data(), into, end - first);
        } else {
            ModulatedRow(row->data(), into, end - first, mod, add);
        }
    }
    return true;
}

}  // namespace

void Attach(SDL_Renderer& device, std::function<SDL_Surface*()> screen) {
    Screens()[&device] = std::move(screen);
}

void Detach(SDL_Renderer& device) {
    Screens().erase(&device);
}

void EndFrame() {
    Stretched& kept = StretchedPixels();
    const Seconds now = Clock::RealTime();
    if (std::exchange(kept.neededMost, false)) {
        kept.lastNeededMost = now;
    } else if (kept.most > 0 && now - kept.lastNeededMost >= kKeepStretched) {
        PixelRows().swap(kept.pixels);
        kept.most = 0;
    }
}

int64_t KeptBytes() {
    return static_cast<int64_t>(StretchedPixels().pixels.capacity() * sizeof(uint32_t));
}

bool PaintsFromMemory(SDL_Renderer& device) {
    return Screens().contains(&device);
}

SDL_Surface* ScreenOf(SDL_Renderer& device) {
    const auto found = Screens().find(&device);
    if (found == Screens().end()) return nullptr;
    SDL_Surface* screen = found->second();
    if (!screen || SDL_MUSTLOCK(screen) || !screen->pixels ||
        (screen->format->format != SDL_PIXELFORMAT_ARGB8888 && screen->format->format != SDL_PIXELFORMAT_RGB888)) {
        return nullptr;
    }
    return screen;
}

bool TryPaint(SDL_Renderer& device, const PaintOp& op) {
    // An opaque copy is made here too, so that a device that paints from memory needs no copy of the picture.
    const bool copy = op.kind == PaintOp::Kind::Copy && op.bitmap &&
                      (op.blend == SDL_BLENDMODE_BLEND || op.blend == SDL_BLENDMODE_ADD ||
                       (op.blend == SDL_BLENDMODE_NONE && Packed(op.color) == kWhite));
    const bool fill = op.kind == PaintOp::Kind::Fill && op.blend == SDL_BLENDMODE_BLEND;
    // A filtered turned copy, blended or added; a turned copy that isn't filtered is left to the device.
    const bool turn = op.kind == PaintOp::Kind::Turn && op.bitmap && !op.nearest &&
                      (op.blend == SDL_BLENDMODE_BLEND || op.blend == SDL_BLENDMODE_ADD) &&
                      (op.flip & SDL_FLIP_VERTICAL) == 0;
    if (!copy && !fill && !turn) return false;
    SDL_Surface* screen = ScreenOf(device);
    if (!screen || SDL_GetRenderTarget(&device) != nullptr) return false;
    SDL_Rect clip{0, 0, screen->w, screen->h};
    if (op.clip && !SDL_IntersectRect(&*op.clip, &clip, &clip)) return true;
    // What the device still holds to paint lies beneath.
    SDL_RenderFlush(&device);
    if (copy) return PaintCopy(*screen, clip, op);
    if (turn) return PaintTurned(*screen, clip, op);
    SDL_Rect shown;
    if (!SDL_IntersectRect(&op.target, &clip, &shown)) return true;
    const int pitch = screen->pitch / 4;
    uint32_t* to = static_cast<uint32_t*>(screen->pixels) + static_cast<ptrdiff_t>(shown.y) * pitch + shown.x;
    for (int row = 0; row < shown.h; ++row, to += pitch) FillRow(Packed(op.color), to, shown.w);
    return true;
}

}  // namespace vialto::SoftwarePaint
