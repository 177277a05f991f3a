#pragma once

#include <functional>
#include <vector>

#include "base/clock.hpp"
#include "engine/tween/ease.hpp"

namespace vialto {

struct Keyframe {
    Seconds time;
    float value;
    /// The way here from the key before.
    Ease ease = Ease::InOutSine;
};

/// Values and events along a stretch of time, for an `Animator` to play. Its callbacks may refer to whatever lives as
/// long as the animator does.
///
///     AnimationClip(400ms).Track(setAlpha, {{0s, 0}, {300ms, 1}}).At(400ms, [this] { Opened(); })
class AnimationClip {
public:
    /// An empty clip is a state in which the animator just waits.
    explicit AnimationClip(Seconds length = {}) : _length(length) {}

    /// Hands `apply` the value of the moment. `keys` are in order of time; the first and the last hold beyond their
    /// times.
    AnimationClip& Track(std::function<void(float)> apply, std::vector<Keyframe> keys);
    /// Calls `event` each time the clip passes `time`, however long the frame.
    AnimationClip& At(Seconds time, std::function<void()> event);
    AnimationClip& Loop();

private:
    friend class Animator;

    struct ValueTrack {
        std::function<void(float)> apply;
        std::vector<Keyframe> keys;
    };
    struct TimedEvent {
        Seconds time;
        std::function<void()> call;
    };

    void Pose(Seconds time) const;

    Seconds _length;
    bool _loops = false;
    std::vector<ValueTrack> _tracks;
    /// In order of time.
    std::vector<TimedEvent> _events;
};

}  // namespace vialto
