/*
 * Makes tweens, configures them and moves them forward each frame. A handle shares its
 * `TweenState` with its copies and with the single `Player`, so a tween runs on without any
 * handle. In the animation phase the player seeks every active tween that isn't part of a
 * sequence; a sequence seeks its own steps. The cleanup phase ends tweens whose target has died
 * and is the one place where entries leave the list, so indices hold while callbacks run.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <stdexcept>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "engine/scene/frame_loop.hpp"
#include "engine/tween/tween_state.hpp"

namespace vialto {
namespace {

using Status = TweenState::Status;

/// Every tween that may still be active, oldest first. The loops go by index, as callbacks make more.
class Player {
public:
    Player() {
        // Both subscriptions capture `this` and are detached, so the player must outlive them.
        FrameLoop::On(FramePhase::Animation).Subscribe([this] { Advance(); }).Detach();
        FrameLoop::On(FramePhase::Cleanup).Subscribe([this] { Sweep(); }).Detach();
    }

    void Add(std::shared_ptr<TweenState> tween) { _tweens.push_back(std::move(tween)); }

    void KillAll(const Mortal& target) {
        for (size_t i = 0; i < _tweens.size(); ++i) {  // NOLINT(modernize-loop-convert): an ending tween adds tweens
            // Steps of sequences are in the list too. One that is killed alone stays in its
            // sequence, which plays on past it.
            if (_tweens[i]->target == &target) _tweens[i]->End(Status::Killed);
        }
    }

    int ActiveCount() const { return static_cast<int>(std::ranges::count_if(_tweens, &TweenState::IsActive)); }

private:
    /// Tweens made on the way start in the next frame.
    void Advance() {
        // NOLINTNEXTLINE(modernize-loop-convert): a seek may add tweens, and they must wait.
        for (size_t i = 0, count = _tweens.size(); i < count; ++i) {
            // Refers to the state and not to the list's slot, as the list may reallocate when a
            // callback adds a tween.
            TweenState& tween = *_tweens[i];
            if (tween.nested || !tween.IsActive() || (FrameLoop::IsPaused() && !tween.realTime)) continue;
            const Seconds delta = tween.realTime ? Clock::RealDelta() : Clock::GameDelta();
            // The position is -1 s before the first frame. Raising it to zero makes a first frame
            // of 16 ms seek to 16 ms. A tween whose seek fails is killed, or it would fail again
            // every frame.
            if (!Guard([&] { tween.Seek(std::max(tween.position, Seconds::zero()) + delta); }))
                tween.End(Status::Killed);
        }
    }

    void Sweep() {
        for (size_t i = 0; i < _tweens.size(); ++i) {  // NOLINT(modernize-loop-convert): an ending tween adds tweens
            if (!_tweens[i]->life.IsAlive()) _tweens[i]->End(Status::Killed);
        }
        // Goes by status, which the loop above has just set for tweens with a dead target.
        std::erase_if(_tweens, [](const auto& tween) { return tween->status != Status::Active; });
    }

    std::vector<std::shared_ptr<TweenState>> _tweens;
};

Player& ThePlayer() {
    static Immortal<Player> player;
    return *player;
}

}  // namespace

Tween Tween::Make(const Mortal& target, Seconds time, std::function<Apply()> begin) {
    auto state = std::make_shared<TweenState>();
    state->target = &target;
    state->life = target.Life();
    state->length = std::max(time, Seconds::zero());
    state->begin = std::move(begin);
    // `begin` isn't run here but in the first seek past the delay.
    ThePlayer().Add(state);
    return Tween(std::move(state));
}

Tween Tween::Value(const Mortal& owner, float from, float to, Seconds time, std::function<void(float)> apply) {
    return Make(owner, time, [=]() -> Apply { return [=](float progress) { apply(Blend(from, to, progress)); }; });
}

Tween Tween::Sequence(const Mortal& owner) {
    return Make(owner, 0s, nullptr).Ease(Ease::Linear);
}

Tween Tween::Append(const Tween& tween) const {
    // `Join` inserts at this time. After appending A of 1 s and B of 2 s, a joined C starts with
    // B, at 1 s.
    if (_state) _state->lastAppendedAt = _state->length;
    return Join(tween);
}

Tween Tween::Join(const Tween& tween) const {
    return _state ? Insert(_state->lastAppendedAt, tween) : *this;
}

Tween Tween::Insert(Seconds at, const Tween& tween) const {
    if (!IsActive() || !tween._state) return *this;
    if (tween._state->loops == kForever) throw std::invalid_argument("A sequence can't hold an endless tween.");
    tween._state->nested = true;
    auto& steps = _state->steps;
    // Sorted by start time; steps with equal times keep the order in which they were added.
    steps.insert(std::ranges::upper_bound(steps, at, {}, &TweenState::Step::at), {at, tween._state});
    // The span is read now, so a step needs its delay and loops before it is inserted. At 1 s, a
    // step of 1 s with a delay of 0.5 s and two loops ends at 3.5 s.
    _state->length = std::max(_state->length, at + tween._state->Span());
    return *this;
}

Tween Tween::AppendInterval(Seconds time) const {
    // The exchange yields the old length, so a tween joined next starts together with the
    // interval.
    if (_state) _state->lastAppendedAt = std::exchange(_state->length, _state->length + time);
    return *this;
}

Tween Tween::AppendCallback(std::function<void()> callback) const {
    // An empty sequence ends as soon as it is reached, which runs the callback. The check also
    // keeps a dead target from being dereferenced.
    return IsActive() ? Append(Sequence(*_state->target).OnComplete(std::move(callback))) : *this;
}

Tween Tween::Ease(vialto::Ease ease) const {
    if (_state) _state->ease = ease;
    return *this;
}

Tween Tween::Delay(Seconds delay) const {
    if (_state) _state->delay = std::max(delay, Seconds::zero());
    return *this;
}

Tween Tween::Loop(int count, LoopType type) const {
    if (_state) {
        _state->loops = count < 0 ? kForever : std::max(count, 1);
        _state->loopType = type;
    }
    return *this;
}

Tween Tween::RealTime() const {
    if (_state) _state->realTime = true;
    return *this;
}

Tween Tween::OnStart(std::function<void()> callback) const {
    // An ended tween has dropped its callbacks and must not take hold of new ones.
    if (IsActive()) _state->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (IsActive()) _state->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    return _state && _state->IsActive();
}

void Tween::Kill() const {
    // The copy keeps the state alive if ending it destroys the owner of this handle.
    if (const auto state = _state) state->End(Status::Killed);
}

void Tween::KillAll(const Mortal& target) {
    ThePlayer().KillAll(target);
}

int Tween::ActiveCount() {
    return ThePlayer().ActiveCount();
}

Task<> Tween::Completion() const {
    if (_state && _state->status == Status::Completed) return CompletedTask();
    if (!IsActive()) return {};
    // Shared by everyone who waits, and made for the first of them.
    if (!_state->completion) _state->completion.emplace();
    return _state->completion->GetTask();
}

}  // namespace vialto
