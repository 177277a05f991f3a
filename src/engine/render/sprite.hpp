#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.hpp"

namespace vialto {

class RasterCache;

/// The margins of a sliced sprite that keep their size while its middle stretches.
struct SliceBorder {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

/// A vector picture, measured in design pixels. It is rasterised only when it is painted.
class Sprite {
public:
    /// Takes the size from the root element's `width` and `height` (or its `viewBox`), and the
    /// border from `data-slice="left top right bottom"`. Throws `std::runtime_error` when `svg`
    /// is malformed or has no size.
    Sprite(std::string name, std::string svg);
    ~Sprite();

    const std::string& Name() const { return _name; }
    Vec2 Size() const { return _size; }
    const SliceBorder& Border() const { return _border; }
    bool IsSliced() const;

    /// How often it has been rasterised so far.
    int RasterCount() const;

private:
    friend class Painter;

    std::string _name;
    Vec2 _size{};
    SliceBorder _border;
    std::unique_ptr<RasterCache> _rasters;
};

/// Keeps its sprite alive. Null is "no sprite", which draws nothing.
using SpriteRef = std::shared_ptr<const Sprite>;

/// Sprites that are loaded together.
class SpriteAtlas {
public:
    SpriteAtlas(std::string name, std::vector<SpriteRef> sprites);

    const std::string& Name() const { return _name; }

    /// Ordered by name.
    const std::vector<SpriteRef>& Sprites() const { return _sprites; }

    /// The sprite of exactly that name, or null.
    SpriteRef GetSprite(std::string_view name) const;

    /// The first sprite whose name starts with `prefix`, or null.
    SpriteRef FindByPrefix(std::string_view prefix) const;

private:
    std::string _name;
    std::vector<SpriteRef> _sprites;
};

using SpriteAtlasRef = std::shared_ptr<const SpriteAtlas>;

}  // namespace vialto
