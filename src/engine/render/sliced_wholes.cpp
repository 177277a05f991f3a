/*
 * Keeps a list of stretched pictures and looks them up by device, raster, upload and the layout of
 * their pieces. The first request for a layout only records an entry without pixels; one that
 * follows in the same frame or the next paints the pieces into one bitmap and binds it to the
 * device. Each match renews the entry's frame number, by which pruning later drops it. Lookup and
 * pruning share the list without a lock, so they must run on the same thread.
 */
#include "engine/render/sliced_wholes.hpp"

#include <algorithm>
#include <vector>

#include "base/immortal.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/software_paint.hpp"
#include "engine/render/texture.hpp"

namespace vialto {
namespace {

/// A whole that no frame has drawn for this long is freed.
constexpr int64_t kFramesToKeep = 60;
// The limit for all made wholes together, 16 MB at four bytes a pixel.
constexpr int64_t kMostPixels = 4'000'000;
constexpr size_t kMostPieces = 9;

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

/// A whole, or what was wanted once and may become one.
struct Entry {
    std::weak_ptr<SDL_Renderer> device;
    // Only compared, never followed, so it may outlast its texture; `rasterPixels` must match as
    // well.
    const Texture* raster;
    uint64_t rasterPixels;
    size_t count;
    /// Targets relative to the whole's top left corner.
    SDL_Rect pieces[kMostPieces][2];
    int width;
    int height;
    int64_t lastFrame;
    std::shared_ptr<const Texture> inMemory;
    uint64_t pixels = 0;

    bool IsMade() const { return inMemory != nullptr; }
};

std::vector<Entry>& Entries() {
    static Immortal<std::vector<Entry>> entries;
    return *entries;
}

// Compares ownership rather than addresses, which works for an expired device too and keeps a new
// one at a reused address from matching.
bool SameDevice(const std::weak_ptr<SDL_Renderer>& kept, const std::shared_ptr<SDL_Renderer>& device) {
    return !kept.owner_before(device) && !device.owner_before(kept);
}

void Free(Entry& entry) {
    entry.inMemory.reset();
}

/// The pieces painted whole in memory, with the device's own ways to stretch.
std::shared_ptr<const Texture> PaintInMemory(const Bitmap& raster, bool filtered, const Entry& entry) {
    Bitmap whole{entry.width, entry.height, PixelRows(static_cast<size_t>(entry.width) * entry.height)};
    const auto wrap = [](const Bitmap& bitmap) {
        return std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>(
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                                               32, bitmap.width * 4, SDL_PIXELFORMAT_ARGB8888),
            SDL_FreeSurface);
    };
    const auto from = wrap(raster);
    const auto to = wrap(whole);
    if (!from || !to) return nullptr;
    // Copies the raster's colour and alpha as they are; blending here would mix them with the
    // empty bitmap, and the whole is blended only when it is drawn.
    SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_NONE);
    for (size_t piece = 0; piece < entry.count; ++piece) {
        const SDL_Rect& source = entry.pieces[piece][0];
        // A copy, because the blit writes the clipped rectangle back into it.
        SDL_Rect target = entry.pieces[piece][1];
        if (source.w == target.w && source.h == target.h) {
            if (SDL_BlitSurface(from.get(), &source, to.get(), &target) != 0) return nullptr;
        } else if ((filtered ? SDL_SoftStretchLinear : SDL_SoftStretch)(from.get(), &source, to.get(), &target) != 0) {
            return nullptr;
        }
    }
    return std::make_shared<const Texture>(std::move(whole));
}

}  // namespace

void SlicedWholes::Prune(int64_t frame) {
    std::erase_if(Entries(), [&](Entry& entry) {
        // An entry last wanted in frame 100 stays through frame 160 and goes in 161.
        const bool stale = entry.device.expired() || entry.lastFrame + kFramesToKeep < frame;
        if (stale) Free(entry);
        return stale;
    });
}

std::optional<SlicedWholes::Whole> SlicedWholes::Find(const std::shared_ptr<SDL_Renderer>& device,
                                                      const Texture& texture, uint64_t pixels,
                                                      std::span<const Piece> pieces, int64_t frame) {
    const Texture* const raster = &texture;
    if (!SoftwarePaint::PaintsFromMemory(*device) || pieces.empty() || pieces.size() > kMostPieces) {
        return std::nullopt;
    }
    std::vector<Entry>& entries = Entries();

    SDL_Rect bounds = pieces.front().target;
    for (const Piece& piece : pieces) SDL_UnionRect(&bounds, &piece.target, &bounds);
    Entry wanted{.device = device,
                 .raster = raster,
                 .rasterPixels = pixels,
                 .count = pieces.size(),
                 .pieces = {},
                 .width = bounds.w,
                 .height = bounds.h,
                 .lastFrame = frame};
    for (size_t piece = 0; piece < pieces.size(); ++piece) {
        const SDL_Rect& target = pieces[piece].target;
        wanted.pieces[piece][0] = pieces[piece].source;
        // With bounds at (100, 50), a target at (110, 50) is kept as (10, 0), so the same picture
        // elsewhere on the screen matches.
        wanted.pieces[piece][1] = {target.x - bounds.x, target.y - bounds.y, target.w, target.h};
    }
    const auto alike = [&](const Entry& entry) {
        if (!SameDevice(entry.device, device) || entry.raster != raster || entry.rasterPixels != pixels ||
            entry.count != wanted.count || entry.width != wanted.width || entry.height != wanted.height) {
            return false;
        }
        for (size_t piece = 0; piece < entry.count; ++piece) {
            if (!Same(entry.pieces[piece][0], wanted.pieces[piece][0]) ||
                !Same(entry.pieces[piece][1], wanted.pieces[piece][1])) {
                return false;
            }
        }
        return true;
    };
    auto entry = std::ranges::find_if(entries, alike);
    if (entry == entries.end()) {
        entries.push_back(std::move(wanted));
        return std::nullopt;
    }
    // Must be read before the next line overwrites the frame: after a request in frame 10, one in
    // 10 or 11 counts, while one in 12 only starts the wait again.
    const bool wantedBefore = entry->lastFrame + 1 >= frame;
    entry->lastFrame = frame;
    if (!entry->IsMade()) {
        int64_t inUse = 0;
        for (const Entry& other : entries) {
            if (other.IsMade()) inUse += static_cast<int64_t>(other.width) * other.height;
        }
        // This entry is not made yet, so its own area is added to the sum. Over the limit it stays
        // unmade, and later requests try again.
        if (!wantedBefore || inUse + static_cast<int64_t>(entry->width) * entry->height > kMostPixels) {
            return std::nullopt;
        }
        entry->inMemory = PaintInMemory(texture.Pixels(), Graphics::FiltersTextures(), *entry);
        if (!entry->inMemory || !entry->inMemory->BindTo(device)) {
            entry->inMemory.reset();
            return std::nullopt;
        }
        // Taken once, when the whole is made, so later matches return the same number.
        entry->pixels = Texture::NextUpload();
    }
    // The pointer is borrowed from the entry and lasts until pruning erases it. The bounds are
    // this call's own, since the entry holds no screen position.
    return Whole{entry->inMemory.get(), entry->pixels, bounds};
}

}  // namespace vialto
