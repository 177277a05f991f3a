/*
 * Paints the sprite over the whole screen rectangle with a cover fit, or nothing while none is
 * set.
 */
#include "engine/render/backdrop.hpp"

#include "engine/render/painter.hpp"
#include "engine/render/screen.hpp"

namespace vialto {

void Backdrop::Draw(Painter& painter) {
    if (!_sprite) return;
    painter.DrawSprite(*_sprite, {{0, 0}, Screen::Size()}, {},
                       {.tint = _tint, .fit = SpriteFit::Cover, .restScale = 1});
}

}  // namespace vialto
