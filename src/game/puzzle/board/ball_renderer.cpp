/*
 * Draws a ball with two sprites, its colour and the skin's grey ball above it as the mask. Masking
 * fades only the upper one, while `DoFade` fades the ball as a whole. Both go through `FadeTo`,
 * and `_masked` remembers which state the mask must return to.
 */
#include "game/puzzle/board/ball_renderer.hpp"

#include <utility>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween.hpp"
#include "game/data/game_settings.hpp"
#include "game/puzzle/board/draw_order.hpp"
#include "game/shell/render_settings.hpp"

namespace vialto::game {
namespace {

void FadeTo(SpriteRenderer& sprite, float alpha, bool animated, Seconds duration, Callback onComplete = {}) {
    // A fade still running would go on changing the alpha against the new one.
    Tween::KillAll(sprite);
    if (animated) {
        Tween::Fade(sprite, alpha, duration).OnComplete(std::move(onComplete));
        return;
    }
    sprite.SetAlpha(alpha);
    // Without animation the callback runs before `FadeTo` returns.
    if (onComplete) onComplete();
}

}  // namespace

void BallRenderer::OnCreate() {
    _spriteRenderer = Object().Add<SpriteRenderer>(nullptr, GameSettings::EntitySortingLayer, DrawOrder::kBall);
    _maskRenderer = Object().Add<SpriteRenderer>(nullptr, GameSettings::EntitySortingLayer, DrawOrder::kBallMask);
}

void BallRenderer::ResetRender(BallColor color) {
    _color = color;
    _spriteRenderer->SetSprite(RenderSettings::GetBall(_skinIndex, color));
    _maskRenderer->SetSprite(RenderSettings::GetBall(_skinIndex, BallColor::Gray));
}

void BallRenderer::SetSkinIndex(int skinIndex) {
    // An unchanged skin costs nothing; a new one redraws the colour the ball already has.
    if (std::exchange(_skinIndex, skinIndex) != skinIndex) ResetRender(_color);
}

void BallRenderer::OverInLayer() {
    _spriteRenderer->SetSortingOrder(DrawOrder::kLiftedBall);
}

void BallRenderer::OrderInLayer() {
    _spriteRenderer->SetSortingOrder(DrawOrder::kBall);
}

void BallRenderer::ChangeMask(bool onOff, bool animated, Callback onComplete) {
    // Recorded before the fade ends, so a `DoFade` in between already heads for the new state.
    _masked = onOff;
    FadeTo(*_maskRenderer, onOff ? 1 : 0, animated, _showDuration, std::move(onComplete));
}

void BallRenderer::DoFade(bool animated, float endValue, Seconds duration, Callback onComplete) {
    FadeTo(*_spriteRenderer, endValue, animated, duration);
    // Fading in to 1 with the mask off keeps the mask at 0, or the ball would turn grey. The
    // callback goes to this fade alone, so it runs once.
    FadeTo(*_maskRenderer, endValue == 1 && !_masked ? 0 : endValue, animated, duration, std::move(onComplete));
}

void BallRenderer::KillTween() {
    Tween::KillAll(*_spriteRenderer);
    Tween::KillAll(*_maskRenderer);
}

}  // namespace vialto::game
