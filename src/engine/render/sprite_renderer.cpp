/*
 * Draws an object's sprite centred on its origin, through the object's transform and then the main
 * camera's view.
 */
#include "engine/render/sprite_renderer.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/painter.hpp"
#include "engine/scene/scene_object.hpp"

namespace vialto {

Rect SpriteRenderer::LocalBounds() const {
    return _sprite ? Rect::FromCenter({0, 0}, _sprite->Size() / kPixelsPerUnit) : Rect{};
}

Rect SpriteRenderer::Bounds() const {
    return Object().LocalToWorld().Apply(LocalBounds());
}

void SpriteRenderer::Draw(Painter& painter) {
    if (!_sprite || _tint.a <= 0) return;
    const Affine view = Camera::MainView();
    // Brightness scales the colour channels only; alpha stays the tint's.
    const Color tint = _tint * Color{_brightness, _brightness, _brightness, 1};
    // `restScale` comes from the view alone, without the object's own scale.
    painter.DrawSprite(*_sprite, LocalBounds(), view * Object().LocalToWorld(),
                       {.tint = tint, .grey = _grey, .borderScale = 1 / kPixelsPerUnit, .restScale = view.xAxis.x});
}

}  // namespace vialto
