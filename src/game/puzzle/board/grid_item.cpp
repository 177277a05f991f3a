/*
 * Carries out the moves that tubes and other board items share. Each takes one of two ways: a
 * tween that calls back when it completes, or a direct change of the object followed by the
 * callback.
 */
#include "game/puzzle/board/grid_item.hpp"

#include <utility>

#include "base/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween.hpp"
#include "game/shell/load_manager.hpp"

namespace vialto::game {

Vec2 GridItem::Pos() const {
    return Object().Position();
}

Vec2 GridItem::LocalPos() const {
    return Object().LocalPosition();
}

Vec2 GridItem::Scale() const {
    return Object().LocalScale();
}

// Takes the origin for the item's centre and goes down half its height to find the bottom that
// `Covers` starts from. An item whose origin lies elsewhere has to override this.
bool GridItem::PosInRange(Vec2 pos) const {
    return Covers(Pos() - Vec2(0, Height() / 2), pos);
}

// Half-open on both axes, so a point on the edge shared by two neighbours hits just one. At width
// 2 around x 0, -1 hits and 1 doesn't.
bool GridItem::Covers(Vec2 bottomCenter, Vec2 pos) const {
    const float half = Width() / 2;
    return bottomCenter.x - half <= pos.x && pos.x < bottomCenter.x + half && bottomCenter.y <= pos.y &&
           pos.y < bottomCenter.y + Height();
}

void GridItem::LocalMove(Vec2 pos, bool animated, Seconds duration, Callback onComplete) {
    if (animated) {
        Tween::LocalMove(Object(), pos, duration).OnComplete(std::move(onComplete));
        return;
    }
    Object().SetLocalPosition(pos);
    if (onComplete) onComplete();
}

void GridItem::Move(Vec2 pos, bool animated, Seconds duration, Callback onComplete) {
    if (animated) {
        Tween::Move(Object(), pos, duration).Ease(Ease::Linear).OnComplete(std::move(onComplete));
        return;
    }
    Object().SetPosition(pos);
    if (onComplete) onComplete();
}

void GridItem::ScaleTo(Vec2 value, bool animated, Seconds duration, Callback onComplete) {
    if (animated) {
        Tween::Scale(Object(), value, duration).OnComplete(std::move(onComplete));
        return;
    }
    Object().SetLocalScale(value);
    if (onComplete) onComplete();
}

void GridItem::DoPunch(Vec2 punch, Seconds duration, int vibrato, Ease ease, Callback onComplete) {
    Tween::Punch(Object(), punch, duration, vibrato, 0).Ease(ease).OnComplete(std::move(onComplete));
}

void GridItem::Path(std::span<const Vec2> paths, bool animated, std::span<const Seconds> durations, Seconds delay,
                    Callback onStart, Callback onComplete) {
    // Each segment needs its duration: 3 points take at least 2, and spare ones pass this check. A
    // refused call moves nothing and runs neither callback.
    if (paths.empty() || (animated && durations.size() + 1 < paths.size())) {
        Log::Error("参数错误");
    } else if (!animated) {
        // Goes straight to the last point, so `delay`, `durations` and `onStart` play no part.
        Move(paths.back(), false, {}, std::move(onComplete));
    } else {
        // A single point leaves no segment to fly, so an empty sequence carries the delay and the
        // callbacks instead.
        const Tween flight = paths.size() == 1 ? Tween::Sequence(Object())
                                               : Tween::Path(Object(), {paths.begin() + 1, paths.end()},
                                                             {durations.begin(), durations.end()});
        flight.Delay(delay).OnStart(std::move(onStart)).OnComplete(std::move(onComplete));
    }
}

void GridItem::SetParent(SceneObject* parent) {
    Object().SetParent(parent);
}

void GridItem::KillTween() {
    Tween::KillAll(Object());
}

void GridItem::Release() {
    // Comes first, so that no tween is left working on an object that is being destroyed.
    KillTween();
    LoadManager::ReleaseObject(Object());
}

}  // namespace vialto::game
