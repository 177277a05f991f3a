#pragma once

#include <utility>

#include "base/color.hpp"
#include "base/geometry.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/sprite.hpp"

namespace vialto {

/// Shows a sprite in the world, centred on its object.
class SpriteRenderer final : public Drawable {
public:
    explicit SpriteRenderer(SpriteRef sprite = nullptr, SortingLayer layer = SortingLayer::Default, int order = 0)
        : Drawable(layer, order), _sprite(std::move(sprite)) {}

    const SpriteRef& GetSprite() const { return _sprite; }
    void SetSprite(SpriteRef sprite) { _sprite = std::move(sprite); }

    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    float Alpha() const { return _tint.a; }
    void SetAlpha(float alpha) { _tint.a = alpha; }
    void SetGrey(bool grey) { _grey = grey; }
    /// Multiplies the tint's colour, up to white.
    void SetBrightness(float brightness) { _brightness = brightness; }

    /// In world units. Without a sprite, just the object's position.
    Rect Bounds() const;

    void Draw(Painter& painter) override;

private:
    Rect LocalBounds() const;

    SpriteRef _sprite;
    Color _tint;
    float _brightness = 1;
    bool _grey = false;
};

}  // namespace vialto
