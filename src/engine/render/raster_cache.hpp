#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.hpp"
#include "engine/render/texture.hpp"

namespace vialto {

struct RasterLook {
    bool grey = false;
    /// Keeps the picture's proportions and cuts off what overflows.
    bool cropped = false;

    bool operator==(const RasterLook&) const = default;
};

/// One use of a sprite in one frame. Sizes are screen pixels.
struct RasterRequest {
    /// Stays the same from frame to frame unless an animation is scaling the sprite.
    Vec2 exactSize;
    /// The whole pixels that it covers.
    glm::ivec2 pixels;
    /// The size that an animation will probably end at.
    Vec2 restSize;
    RasterLook look;
    bool fleeting = false;
    /// None in a still picture.
    std::optional<int64_t> frame;
};

/// The rasters of one sprite. A size gets its own once it has held still; until then the nearest is stretched.
/// Internal to engine/render.
class RasterCache {
public:
    RasterCache(std::string svg, Vec2 designSize);
    ~RasterCache();

    /// Empties every cache.
    static void DropAll();

    /// Valid until the next call.
    const Texture& Get(const RasterRequest& request);

    int RasterCount() const { return _rasterCount; }

private:
    struct Raster {
        Raster(Bitmap bitmap, RasterLook itsLook) : texture(std::move(bitmap)), look(itsLook) {}

        Texture texture;
        RasterLook look;
    };
    struct Sighting {
        Vec2 size;
        int64_t firstFrame;
        int64_t lastFrame;
    };
    using Rasters = std::list<Raster>;

    bool HasSettled(const RasterRequest& request);
    Rasters::iterator Nearest(Vec2 size, RasterLook look);
    const Texture& Use(Rasters::iterator raster);
    const Texture& Rasterise(glm::ivec2 size, RasterLook look);

    std::string _svg;
    Vec2 _designSize;
    /// The most recently used first.
    Rasters _rasters;
    std::vector<Sighting> _sightings;
    int _rasterCount = 0;
};

}  // namespace vialto
