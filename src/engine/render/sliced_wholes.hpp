// Internal to engine/render.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include <SDL.h>

namespace vialto {

class Texture;

/// Sliced pictures painted whole, once, at the sizes at which they are drawn. A sliced picture is nine copies, most of
/// them stretched, and a software renderer stretches a copy at several times the cost of a plain one; a whole is one
/// plain copy, and the tiles of a grid, which are alike, share one. It holds the very pixels that the nine stretched
/// copies would leave, tint and blending aside, which its copy takes as theirs would. Wholes are made only where the
/// device paints copies from memory: one that keeps textures of its own stretches a copy as fast as it makes a plain
/// one, and a whole there would hold a texture the size of the picture for nothing. Main thread.
class SlicedWholes {
public:
    /// One of the copies of a sliced picture: where from in the raster, and where to on the screen.
    struct Piece {
        SDL_Rect source;
        SDL_Rect target;
    };
    struct Whole {
        /// In memory, as the device paints it.
        const Texture* inMemory;
        /// Tells its pixels from those of any other texture, as `Texture` does.
        uint64_t pixels;
        /// On the screen; the source is all of it.
        SDL_Rect target;
    };

    /// The whole of `pieces` of `raster`, whose upload is `pixels`, or none where the pieces are to be copied one by
    /// one: a whole is made the second time it is wanted, in that frame or the next, on a device that paints copies
    /// from memory.
    static std::optional<Whole> Find(const std::shared_ptr<SDL_Renderer>& device, const Texture& raster,
                                     uint64_t pixels, std::span<const Piece> pieces, int64_t frame);
    /// Frees the wholes that no frame has drawn for a while; once a frame.
    static void Prune(int64_t frame);
};

}  // namespace vialto
