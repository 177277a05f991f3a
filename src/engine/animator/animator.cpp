/*
 * Plays one named clip at a time and moves between them on triggers or at a clip's end. A frame
 * takes at most one transition, then advances the clip, posing it and raising the events it
 * passed. Every change of state goes through Play, which resets the time, the next event and the
 * played-through flag.
 */
#include "engine/animator/animator.hpp"

#include <algorithm>

#include "base/log.hpp"
#include "engine/scene/frame_loop.hpp"

namespace vialto {
namespace {

/// Sums of frame times fall a hair short of round figures.
constexpr Seconds kRounding = 1us;

}  // namespace

Animator& Animator::AddState(const std::string& name, AnimationClip clip) {
    // A name that is already there keeps its first clip.
    _states.emplace(name, std::move(clip));
    if (_states.size() == 1) Play(_first = name);
    return *this;
}

Animator& Animator::AddTransition(const std::string& from, const std::string& to, const std::string& trigger) {
    _transitions.push_back({from, to, trigger, false});
    return *this;
}

Animator& Animator::AddExitTransition(const std::string& from, const std::string& to, const std::string& trigger) {
    _transitions.push_back({from, to, trigger, true});
    return *this;
}

void Animator::Play(const std::string& state) {
    const AnimationClip& clip = _states.at(state);
    _current = state;
    _time = {};
    _nextEvent = 0;
    _playedThrough = false;
    // Tells RaiseEventsUpTo that an event started another play, even one of the same state.
    ++_playCount;
    clip.Pose(_time);
}

void Animator::Rebind() {
    _triggers.clear();
    OnEnable();
}

void Animator::OnEnable() {
    if (!_states.empty()) Play(_first);
}

void Animator::OnFrame() {
    if (_states.empty()) return;
    TakeTransition();
    // Only the system's overlays get frames during a pause.
    Advance(FrameLoop::IsPaused() ? Clock::RealDelta() : Clock::GameDelta());
}

void Animator::TakeTransition() {
    // If several transitions are open, the one added first wins. Other triggers stay set for later
    // states.
    const auto open = std::ranges::find_if(_transitions, [this](const Transition& transition) {
        return transition.from == _current && (_playedThrough || !transition.waitsForEnd) &&
               (transition.trigger.empty() || _triggers.contains(transition.trigger));
    });
    if (open == _transitions.end()) return;
    _triggers.erase(open->trigger);
    Play(open->to);
}

void Animator::Advance(Seconds delta) {
    const AnimationClip& clip = _states.at(_current);
    if (_playedThrough && !clip._loops) return;
    _time += delta;
    // Time left over carries into the next round: a looping 400ms clip at 900ms finishes twice,
    // raising its events both times, and goes on at 100ms.
    while (_time + kRounding >= clip._length) {
        // The end pose comes before the events, so their callbacks find the final values in place.
        clip.Pose(clip._length);
        if (!RaiseEventsUpTo(clip._length, clip)) return;
        _playedThrough = true;
        if (!clip._loops) return;
        _time -= clip._length;
        _nextEvent = 0;
    }
    clip.Pose(_time);
    RaiseEventsUpTo(_time + kRounding, clip);
}

bool Animator::RaiseEventsUpTo(Seconds time, const AnimationClip& clip) {
    const int64_t play = _playCount;
    while (_nextEvent < clip._events.size() && clip._events[_nextEvent].time <= time) {
        // The index moves on before the call, because the callback may call Play, which sets it
        // back to 0.
        Guard(clip._events[_nextEvent++].call);
        if (play != _playCount || !IsActiveAndEnabled()) return false;
    }
    return true;
}

}  // namespace vialto
