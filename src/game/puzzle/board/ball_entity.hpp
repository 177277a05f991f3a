#pragma once

#include "game/levels/level.hpp"
#include "game/puzzle/board/ball_renderer.hpp"
#include "game/puzzle/board/grid_item.hpp"

namespace vialto::game {

enum class BallState { Normal, Hiding };

/// A ball's size and place. Its origin is its centre.
class BallTransformation final : public GridItem {
public:
    explicit BallTransformation(const BallRenderer& renderer) : _renderer(renderer) {}

    float Width() const override;
    float Height() const override;
    float RawWidth() const override { return kDiameter; }
    float RawHeight() const override { return kDiameter; }
    Vec2 BottomPos() const { return Pos() - Vec2(0, Height() / 2); }
    /// Taps go to tubes.
    bool PosInRange(Vec2 /*pos*/) const override { return false; }

private:
    static constexpr float kDiameter = 1.2f;

    const BallRenderer& _renderer;
};

/// A ball. It adds its renderer and its transformation to its object.
class BallEntity final : public Component {
public:
    explicit BallEntity(Seconds showDuration) : _showDuration(showDuration) {}

    void Initialize(const BallData& data);
    /// Makes it as new, whatever it was doing.
    void OnRecycle();

    BallColor Color() const { return _color; }
    BallState State() const { return _state; }
    /// Doesn't call back if nothing changes.
    void SetVisible(bool show, bool anim, Callback onComplete = {});

    BallRenderer& Renderer() const { return *_renderer; }
    BallTransformation& Transformation() const { return *_transformation; }

private:
    void OnCreate() override;

    Seconds _showDuration;
    Handle<BallRenderer> _renderer;
    Handle<BallTransformation> _transformation;
    BallColor _color = BallColor::Empty;
    BallState _state = BallState::Normal;
};

}  // namespace vialto::game
