#pragma once

#include <memory>
#include <string>

#include "base/event.hpp"

namespace vialto::game {

/// A stopwatch on game time, in seconds. `TimerController` advances those that are registered.
class Timer {
public:
    /// A stopped timer. If the id is taken, that is logged and the new timer is never advanced.
    static std::shared_ptr<Timer> CreateAndRegisterTimer(const std::string& id);

    explicit Timer(std::string id) : _id(std::move(id)) {}

    /// Stops it at `startTime`.
    void Reset(float startTime = 0);
    void Start();
    void Pause();
    /// Stops and unregisters it.
    void Complete();
    void Update(float increment);

    bool Running() const { return _running; }
    /// The time counted while running.
    float TimeF() const { return static_cast<float>(_realTime); }
    int TimeI() const { return static_cast<int>(_realTime); }
    /// The time since it was made or reset, running or not.
    float UnpausedTime() const { return static_cast<float>(_unpausedTime); }

    // `OnUpdate` gets the increment, the others the time counted.
    Event<float> OnRestart;
    Event<float> OnPause;
    Event<float> OnUpdate;
    Event<float> OnComplete;
    Event<float> OnTime;

private:
    std::string _id;
    // Doubles, because a float that adds up sixtieths drifts within minutes.
    double _realTime = 0;
    double _unpausedTime = 0;
    bool _running = false;
};

}  // namespace vialto::game
