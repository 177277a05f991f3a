#pragma once

#include "base/color.hpp"
#include "engine/render/painter.hpp"
#include "engine/ui/visual.hpp"

namespace vialto {

/// A picture, or a plain colour, in a rectangle. It stops the pointer unless told not to.
class Image : public Visual {
public:
    /// How a sprite without slices meets a rectangle of another shape. A sliced one always stretches.
    using Fit = SpriteFit;

    /// A rectangle of plain colour, until it is given a sprite.
    explicit Image(Color color = {}) : _color(color), _plain(true) {}
    /// Draws nothing while the sprite is null.
    explicit Image(SpriteRef sprite, Color tint = {}) : _sprite(std::move(sprite)), _color(tint) {}

    /// The sprite that is shown.
    const SpriteRef& GetSprite() const { return _override ? _override : _sprite; }
    void SetSprite(SpriteRef sprite);
    /// Shown in place of the sprite while it isn't null.
    void SetOverrideSprite(SpriteRef sprite) { _override = std::move(sprite); }
    /// Gives the rectangle the size of the sprite.
    void SetNativeSize();
    void SetFit(Fit fit) { _fit = fit; }
    /// Scales the corners of a sliced sprite. One that is sliced only sideways, as a pill is, follows its height.
    void SetBorderScale(float scale) { _borderScale = scale; }

    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    bool IsGray() const { return _gray; }
    void SetGray(bool gray) { _gray = gray; }

    /// The share of its width that is drawn, from the left. A sliced sprite keeps both its ends.
    float FillAmount() const { return _fill; }
    void SetFillAmount(float amount);

    void SetBlocksPointer(bool blocks) { _blocksPointer = blocks; }
    /// Says that the sprite hides what is behind it, which a plain colour tells by itself.
    void MarkOpaque() { _markedOpaque = true; }

    void Paint(Painter& painter, const Affine& toScreen, float alpha) override;
    bool BlocksPointer() const override { return _blocksPointer; }
    bool IsOpaque() const override;
    bool PaintsSolidly() const override;

private:
    SpriteStyle StyleOf(const Sprite& sprite, float alpha) const;

    SpriteRef _sprite;
    SpriteRef _override;
    Color _color;
    Fit _fit = Fit::Stretch;
    float _fill = 1;
    float _borderScale = 1;
    bool _plain = false;
    bool _gray = false;
    bool _blocksPointer = true;
    bool _markedOpaque = false;
};

}  // namespace vialto
