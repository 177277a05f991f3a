#pragma once

#include <utility>

#include "base/color.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/sprite.hpp"

namespace vialto {

/// A picture behind the world that covers the screen, whatever its shape.
class Backdrop final : public Drawable {
public:
    Backdrop() : Drawable(SortingLayer::Background) {}

    const SpriteRef& GetSprite() const { return _sprite; }
    void SetSprite(SpriteRef sprite) { _sprite = std::move(sprite); }
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    void Draw(Painter& painter) override;

private:
    SpriteRef _sprite;
    Color _tint;
};

}  // namespace vialto
