/*
 * Ties a ball's colour and hidden state to its renderer, and takes its size from the sprite drawn.
 */
#include "game/puzzle/board/ball_entity.hpp"

#include <utility>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scene_object.hpp"

namespace vialto::game {

float BallTransformation::Width() const {
    return _renderer.ColorSprite().Bounds().Width();
}

float BallTransformation::Height() const {
    return _renderer.ColorSprite().Bounds().Height();
}

void BallEntity::OnCreate() {
    _renderer = Object().Add<BallRenderer>(_showDuration);
    // Comes second because it keeps a reference to the renderer.
    _transformation = Object().Add<BallTransformation>(*_renderer);
}

void BallEntity::Initialize(const BallData& data) {
    _color = data.color;
    _renderer->ResetRender(_color);
    _state = BallState::Normal;
    // Called directly, as `SetVisible` would skip the mask now that the state is already `Normal`.
    _renderer->ChangeMask(false, false);
}

void BallEntity::OnRecycle() {
    // Tweens end first, or they could overwrite the values reset here.
    _transformation->KillTween();
    _transformation->ScaleTo({1, 1});
    _renderer->KillTween();
    _renderer->OrderInLayer();
}

void BallEntity::SetVisible(bool show, bool anim, Callback onComplete) {
    const BallState wanted = show ? BallState::Normal : BallState::Hiding;
    // The state changes as the fade starts, so a repeated call during it does nothing.
    if (std::exchange(_state, wanted) != wanted) _renderer->ChangeMask(!show, anim, std::move(onComplete));
}

}  // namespace vialto::game
