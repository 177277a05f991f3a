/*
 * Paints a sprite or a plain colour, cut to the fill share and faded by the alpha passed in.
 * Painting and the opacity checks both go through `GetSprite`, so an override counts in all of
 * them.
 */
#include "engine/ui/image.hpp"

#include <algorithm>

namespace vialto {

void Image::SetSprite(SpriteRef sprite) {
    _sprite = std::move(sprite);
    // From here on a null sprite draws nothing, rather than the plain colour.
    _plain = false;
}

void Image::SetNativeSize() {
    if (GetSprite()) Box().SetSize(GetSprite()->Size());
}

void Image::SetFillAmount(float amount) {
    _fill = std::clamp(amount, 0.0f, 1.0f);
}

bool Image::IsOpaque() const {
    return _color.a >= 1 && _fill >= 1 && (GetSprite() ? _markedOpaque : _plain);
}

bool Image::PaintsSolidly() const {
    return _plain && !GetSprite() && _color.a >= 1 && _fill >= 1;
}

void Image::Paint(Painter& painter, const Affine& toScreen, float alpha) {
    const Rect& bounds = Box().Bounds();
    const Rect filled = Rect::FromSize(bounds.min, bounds.Size() * Vec2(_fill, 1));
    const Sprite* sprite = GetSprite().get();
    if (!sprite) {
        if (_plain) painter.FillRect(filled, toScreen, _color.WithAlpha(_color.a * alpha));
    } else if (sprite->IsSliced() || _fill == 1) {
        painter.DrawSprite(*sprite, filled, toScreen, StyleOf(*sprite, alpha));
    } else {
        // Narrowing the rectangle would squash a sprite without slices, so it is drawn whole and
        // clipped.
        painter.PushClip(toScreen.Apply(filled));
        painter.DrawSprite(*sprite, bounds, toScreen, StyleOf(*sprite, alpha));
        painter.PopClip();
    }
}

SpriteStyle Image::StyleOf(const Sprite& sprite, float alpha) const {
    // A pill 88 high in a box 44 high gets a border scale of 0.5, whatever `SetBorderScale` was
    // given.
    const bool pill = sprite.Border().top == 0 && sprite.Border().bottom == 0;
    return {.tint = _color.WithAlpha(_color.a * alpha),
            .fit = sprite.IsSliced() ? Fit::Stretch : _fit,
            .grey = _gray,
            .borderScale = pill ? Box().Size().y / sprite.Size().y : _borderScale};
}

}  // namespace vialto
