#pragma once

#include "base/clock.hpp"
#include "engine/scene/component.hpp"
#include "game/levels/level.hpp"
#include "game/puzzle/board/grid_item.hpp"

namespace vialto {
class SpriteRenderer;
}

namespace vialto::game {

/// Draws a ball in the skin's sprite of its colour, under a grey mask while it is hidden.
class BallRenderer final : public Component {
public:
    /// `showDuration` is how long the mask takes to fade.
    explicit BallRenderer(Seconds showDuration) : _showDuration(showDuration) {}

    void ResetRender(BallColor color);
    int SkinIndex() const { return _skinIndex; }
    void SetSkinIndex(int skinIndex);

    /// Over the whole board, and back in its tube.
    void OverInLayer();
    void OrderInLayer();

    void ChangeMask(bool onOff, bool animated, Callback onComplete = {});
    /// Fading in fully brings back the mask only if it is on.
    void DoFade(bool animated, float endValue, Seconds duration = {}, Callback onComplete = {});
    void KillTween();

    const SpriteRenderer& ColorSprite() const { return *_spriteRenderer; }
    const SpriteRenderer& MaskSprite() const { return *_maskRenderer; }

private:
    void OnCreate() override;

    Seconds _showDuration;
    Handle<SpriteRenderer> _spriteRenderer;
    Handle<SpriteRenderer> _maskRenderer;
    BallColor _color = BallColor::Empty;
    int _skinIndex = 0;
    bool _masked = false;
};

}  // namespace vialto::game
