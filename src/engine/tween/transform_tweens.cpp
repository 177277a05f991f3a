// The tweens of a scene object's transform.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <stdexcept>

#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween.hpp"

namespace vialto {
namespace {

/// Where a punch is at `progress`, as a share of its offset: arcs to either side in turn, each lower than the last.
float Swing(float progress, int swings, float elasticity) {
    // An ease set on the punch later may push progress outside [0, 1], where the arcs mean
    // nothing.
    if (progress <= 0 || progress >= 1) return 0;
    const float position = progress * static_cast<float>(swings);
    const float swing = std::floor(position);
    const float side = static_cast<int>(swing) % 2 == 0 ? 1 : -elasticity;
    // With 4 swings, progress 0.375 is position 1.5, the middle of the second arc: -elasticity *
    // 0.75 * 1.
    return side * (1 - swing / static_cast<float>(swings)) * std::sin((position - swing) * std::numbers::pi_v<float>);
}

}  // namespace

Tween Tween::Move(SceneObject& target, Vec2 worldPosition, Seconds time) {
    return Property(target, &SceneObject::Position, &SceneObject::SetPosition, worldPosition, time);
}

Tween Tween::LocalMove(SceneObject& target, Vec2 position, Seconds time) {
    return Property(target, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, position, time);
}

Tween Tween::LocalMoveX(SceneObject& target, float x, Seconds time) {
    // Each update reads both coordinates again and replaces just this one, so tweens of x and y
    // can run side by side on one object.
    return Axis(target, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, 0, x, time);
}

Tween Tween::LocalMoveY(SceneObject& target, float y, Seconds time) {
    return Axis(target, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, 1, y, time);
}

Tween Tween::Scale(SceneObject& target, Vec2 scale, Seconds time) {
    const auto set = [](SceneObject& object, Vec2 value) { object.SetLocalScale(value); };
    return Property(target, &SceneObject::LocalScale, set, scale, time);
}

Tween Tween::Rotate(SceneObject& target, float localDegrees, Seconds time) {
    return Property(target, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation, localDegrees, time);
}

Tween Tween::Path(SceneObject& target, std::vector<Vec2> points, const std::vector<Seconds>& times) {
    // Surplus times are ignored. None may be negative, as the search below needs the arrivals in
    // rising order.
    if (points.empty() || times.size() < points.size())
        throw std::invalid_argument("A path needs points, and a time for each.");
    std::vector<Seconds> arrivals(points.size());
    // Running totals: times of 1 s and 2 s give arrivals at 1 s and 3 s.
    std::partial_sum(times.begin(), times.begin() + std::ssize(points), arrivals.begin());
    const auto begin = [&target, points = std::move(points), arrivals]() -> Apply {
        // The start is read when the delay is over, and once only, so each loop sets out from the
        // same place.
        return [&target, points, arrivals, start = target.Position()](float progress) {
            const Seconds time = arrivals.back() * std::max(progress, 0.0f);
            // The first arrival later than `time`. Being strictly later, it skips legs that take
            // no time, so the division below never has a zero divisor. With arrivals at 1 s and 3
            // s, progress 0.5 is 1.5 s: `next` is 1 and the share is 0.5 / 2 = 0.25.
            const auto next = static_cast<size_t>(std::ranges::upper_bound(arrivals, time) - arrivals.begin());
            // Reached at the end, and also when an ease overshoots it.
            if (next == points.size()) return target.SetPosition(points.back());
            const Seconds left = next > 0 ? arrivals[next - 1] : 0s;
            const auto share = static_cast<float>((time - left) / (arrivals[next] - left));
            target.SetPosition(Blend(next > 0 ? points[next - 1] : start, points[next], share));
        };
    };
    // Another ease would bend the whole path's time, and the points would no longer be reached at
    // the given times.
    return Make(target, arrivals.back(), begin).Ease(Ease::Linear);
}

Tween Tween::Punch(SceneObject& target, Vec2 offset, Seconds time, int vibrato, float elasticity) {
    // Rounds down: 10 swings a second for 0.35 s make 3. A short punch still gets one.
    const int swings = std::max(1, static_cast<int>(vibrato * time.count()));
    const auto begin = [=, &target]() -> Apply {
        // Rest is wherever the object stands when the punch starts. Each update sets the position
        // from it and not from the last one, so no error builds up, and the last update lands on
        // it exactly.
        return [=, &target, rest = target.LocalPosition()](float progress) {
            target.SetLocalPosition(rest + offset * Swing(progress, swings, elasticity));
        };
    };
    return Make(target, time, begin).Ease(Ease::Linear);
}

}  // namespace vialto
