#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/clock.hpp"
#include "base/color.hpp"
#include "base/geometry.hpp"
#include "base/mortal.hpp"
#include "base/task.hpp"
#include "engine/tween/ease.hpp"

namespace vialto {

class SceneObject;
struct TweenState;

enum class LoopType { Restart, Yoyo };

/// Anything placed by an anchored position, as UI rectangles are.
template <class T>
concept Anchored = requires(T& target) { target.SetAnchoredPosition(target.AnchoredPosition()); };

/// A change over time. It runs by itself once made, also when this handle is dropped, and reads its start value when
/// its delay is over. It never completes inside the call that makes it, even if it takes no time.
///
/// A tween is bound to its target. If that dies or the tween is killed, no callback runs and whoever awaits it is
/// freed.
///
///     co_await Tween::Scale(Object(), 1.2f, 200ms).Ease(Ease::OutBack);
class Tween {
public:
    static constexpr int kForever = -1;

    /// No tween at all.
    Tween() = default;

    // The default ease is `OutQuad`, but `Linear` for paths, punches and sequences.

    static Tween Move(SceneObject& target, Vec2 worldPosition, Seconds time);
    static Tween LocalMove(SceneObject& target, Vec2 position, Seconds time);
    static Tween LocalMoveX(SceneObject& target, float x, Seconds time);
    static Tween LocalMoveY(SceneObject& target, float y, Seconds time);
    static Tween Scale(SceneObject& target, Vec2 scale, Seconds time);
    static Tween Scale(SceneObject& target, float scale, Seconds time) { return Scale(target, Vec2(scale), time); }
    static Tween Rotate(SceneObject& target, float localDegrees, Seconds time);

    /// From where it is through each world point, taking `times[i]` to reach `points[i]`.
    static Tween Path(SceneObject& target, std::vector<Vec2> points, const std::vector<Seconds>& times);

    /// Knocks it by `offset` and lets it swing back to rest, `vibrato` swings a second but at least once. `elasticity`,
    /// from 0 to 1, is how far it swings to the other side.
    static Tween Punch(SceneObject& target, Vec2 offset, Seconds time, int vibrato = 10, float elasticity = 1);

    /// For whatever has `Alpha` and `SetAlpha`.
    template <class T>
    static Tween Fade(T& target, float alpha, Seconds time) {
        return Property(target, &T::Alpha, &T::SetAlpha, alpha, time);
    }
    /// For whatever has `FillAmount` and `SetFillAmount`.
    template <class T>
    static Tween Fill(T& target, float amount, Seconds time) {
        return Property(target, &T::FillAmount, &T::SetFillAmount, amount, time);
    }
    template <Anchored T>
    static Tween Move(T& target, Vec2 anchoredPosition, Seconds time) {
        return Property(target, &T::AnchoredPosition, &T::SetAnchoredPosition, anchoredPosition, time);
    }
    template <Anchored T>
    static Tween MoveX(T& target, float x, Seconds time) {
        return Axis(target, &T::AnchoredPosition, &T::SetAnchoredPosition, 0, x, time);
    }
    template <Anchored T>
    static Tween MoveY(T& target, float y, Seconds time) {
        return Axis(target, &T::AnchoredPosition, &T::SetAnchoredPosition, 1, y, time);
    }

    /// Any `float`, `Vec2` or `Color` of `target`, by a getter and a setter that take the target first.
    template <class T, class Get, class Set, class V>
    static Tween Property(T& target, Get get, Set set, V end, Seconds time) {
        return Make(target, time, [&target, get, set, end]() -> Apply {
            return [&target, set, start = V(std::invoke(get, target)), end](float progress) {
                std::invoke(set, target, Blend(start, end, progress));
            };
        });
    }

    /// Hands `apply` the values from `from` to `to`.
    static Tween Value(const Mortal& owner, float from, float to, Seconds time, std::function<void(float)> apply);

    /// An empty sequence, to be filled in the same frame. Tweens put into it are played by it alone.
    static Tween Sequence(const Mortal& owner);
    /// After everything so far.
    Tween Append(const Tween& tween) const;
    /// Together with what was last appended.
    Tween Join(const Tween& tween) const;
    Tween Insert(Seconds at, const Tween& tween) const;
    Tween AppendInterval(Seconds time) const;
    Tween AppendCallback(std::function<void()> callback) const;

    Tween Ease(vialto::Ease ease) const;
    Tween Delay(Seconds delay) const;
    /// Plays `count` times in all, or `kForever`.
    Tween Loop(int count, LoopType type = LoopType::Restart) const;
    /// Goes by real time, and so runs on while the game is paused.
    Tween RealTime() const;
    /// When its delay is over. Either callback may be empty.
    Tween OnStart(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;

    /// Neither completed nor killed.
    bool IsActive() const;
    /// Stops it where it is.
    void Kill() const;
    /// Kills the tweens bound to exactly `target`: an object's are not its components'.
    static void KillAll(const Mortal& target);
    static int ActiveCount();

    Task<> Completion() const;
    Task<> operator co_await() const { return Completion(); }

private:
    /// Shows the eased progress.
    using Apply = std::function<void(float)>;

    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

    /// `begin` reads the start value.
    static Tween Make(const Mortal& target, Seconds time, std::function<Apply()> begin);

    template <class T, class Get, class Set>
    static Tween Axis(T& target, Get get, Set set, int axis, float end, Seconds time) {
        const auto setAxis = [=](T& self, float value) {
            Vec2 both = std::invoke(get, self);
            both[axis] = value;
            std::invoke(set, self, both);
        };
        return Property(target, [=](T& self) { return std::invoke(get, self)[axis]; }, setAxis, end, time);
    }

    template <class V>
    static V Blend(V start, V end, float progress) {
        if (progress == 1) return end;
        if constexpr (std::same_as<V, Color>) {
            return Mix(start, end, progress);
        } else {
            return start + (end - start) * progress;
        }
    }

    std::shared_ptr<TweenState> _state;
};

}  // namespace vialto
