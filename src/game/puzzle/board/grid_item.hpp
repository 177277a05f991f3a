#pragma once

#include <functional>
#include <span>

#include "base/clock.hpp"
#include "base/geometry.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/ease.hpp"

namespace vialto::game {

/// May be empty.
using Callback = std::function<void()>;

/// Something that the board places and moves. A move that isn't `animated` ends, and calls back, inside the call; one
/// that is killed never calls back.
class GridItem : public Component {
public:
    /// As drawn, in world units.
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    /// What the layout reckons with, before scaling.
    virtual float RawWidth() const = 0;
    virtual float RawHeight() const = 0;

    Vec2 Pos() const;
    Vec2 LocalPos() const;
    Vec2 Scale() const;

    /// Whether a point of the world hits it. Its left and bottom edges do; the other two don't.
    virtual bool PosInRange(Vec2 pos) const;

    void LocalMove(Vec2 pos, bool animated = false, Seconds duration = {}, Callback onComplete = {});
    /// In the world, at an even pace.
    void Move(Vec2 pos, bool animated = false, Seconds duration = {}, Callback onComplete = {});
    void ScaleTo(Vec2 value, bool animated = false, Seconds duration = {}, Callback onComplete = {});
    void DoPunch(Vec2 punch, Seconds duration, int vibrato, Ease ease, Callback onComplete);
    /// The first point only stands for the start: it goes from wherever it is to the second, in `durations[0]`.
    void Path(std::span<const Vec2> paths, bool animated, std::span<const Seconds> durations, Seconds delay,
              Callback onStart, Callback onComplete);

    /// Keeps its place in the world.
    void SetParent(SceneObject* parent);
    void KillTween();
    /// Destroys its object.
    void Release();

protected:
    bool Covers(Vec2 bottomCenter, Vec2 pos) const;
};

}  // namespace vialto::game
