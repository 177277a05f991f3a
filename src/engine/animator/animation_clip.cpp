/*
 * Assembles a clip from value tracks and timed events, and applies the tracks for a given moment.
 * The building methods return the clip so that calls chain, and events stay sorted so that a
 * player can walk them with one index.
 */
#include "engine/animator/animation_clip.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vialto {
namespace {

// Needs at least one key, which Track ensures. Between keys 0 at 0s and 1 at 300ms, a time of
// 150ms gives a share of 0.5, bent by the later key's ease.
float ValueAt(const std::vector<Keyframe>& keys, Seconds time) {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    if (next == keys.begin()) return next->value;
    const Keyframe& last = *std::prev(next);
    if (next == keys.end()) return last.value;
    const auto share = static_cast<float>((time - last.time) / (next->time - last.time));
    return std::lerp(last.value, next->value, Evaluate(next->ease, share));
}

}  // namespace

AnimationClip& AnimationClip::Track(std::function<void(float)> apply, std::vector<Keyframe> keys) {
    if (keys.empty()) throw std::invalid_argument("A track needs a key.");
    _tracks.push_back({std::move(apply), std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::At(Seconds time, std::function<void()> event) {
    // An event set beyond the end would not be reached, so it moves to the end. Events at equal
    // times keep the order they were added in.
    time = std::min(time, _length);
    _events.insert(std::ranges::upper_bound(_events, time, {}, &TimedEvent::time), {time, std::move(event)});
    return *this;
}

AnimationClip& AnimationClip::Loop() {
    // A clip without length can't loop: Advance would take away zero time forever.
    _loops = _length > 0s;
    return *this;
}

void AnimationClip::Pose(Seconds time) const {
    for (const ValueTrack& track : _tracks) track.apply(ValueAt(track.keys, time));
}

}  // namespace vialto
