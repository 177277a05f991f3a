#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/animator/animation_clip.hpp"
#include "engine/scene/component.hpp"

namespace vialto {

/// A state machine that plays one clip a state. It starts in the first state added, and starts over whenever its object
/// is switched on. A state that isn't there throws `std::out_of_range`.
class Animator final : public Component {
public:
    Animator& AddState(const std::string& name, AnimationClip clip);

    /// Leaves `from` as soon as `trigger` is set.
    Animator& AddTransition(const std::string& from, const std::string& to, const std::string& trigger);
    /// Leaves `from` once its clip has played through and, if one is given, `trigger` is set.
    Animator& AddExitTransition(const std::string& from, const std::string& to, const std::string& trigger = {});

    /// A trigger stays set until a transition uses it up or it is reset.
    void SetTrigger(const std::string& trigger) { _triggers.insert(trigger); }
    void ResetTrigger(const std::string& trigger) { _triggers.erase(trigger); }

    /// Shows the first moment of `state` at once. Its events follow with the frames.
    void Play(const std::string& state);
    /// Resets the triggers and plays the first state.
    void Rebind();

    const std::string& CurrentState() const { return _current; }

private:
    struct Transition {
        std::string from;
        std::string to;
        std::string trigger;
        bool waitsForEnd;
    };

    void OnEnable() override;
    void OnFrame() override;

    void TakeTransition();
    void Advance(Seconds delta);
    /// False if an event has ended this play.
    bool RaiseEventsUpTo(Seconds time, const AnimationClip& clip);

    std::map<std::string, AnimationClip> _states;
    std::vector<Transition> _transitions;
    std::set<std::string> _triggers;
    std::string _first;
    std::string _current;
    Seconds _time{};
    size_t _nextEvent = 0;
    bool _playedThrough = false;
    int64_t _playCount = 0;
};

}  // namespace vialto
