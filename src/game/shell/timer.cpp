/*
 * Counts two times from the same increments, one that stops with the timer and one that doesn't.
 * Start and Pause only switch the first on and off, so a restarted timer goes on from where it
 * stood.
 */
#include "game/shell/timer.hpp"

#include "game/shell/timer_controller.hpp"

namespace vialto::game {

std::shared_ptr<Timer> Timer::CreateAndRegisterTimer(const std::string& id) {
    auto timer = std::make_shared<Timer>(id);
    TimerController::RegisterTimer(id, timer);
    return timer;
}

void Timer::Reset(float startTime) {
    _realTime = _unpausedTime = startTime;
    _running = false;
}

void Timer::Start() {
    _running = true;
    OnRestart.Raise(TimeF());
}

void Timer::Pause() {
    _running = false;
    OnPause.Raise(TimeF());
}

void Timer::Complete() {
    _running = false;
    // Raised before unregistering, so listeners can still find the timer by its id.
    OnComplete.Raise(TimeF());
    // A copy: the registry may be this timer's last owner.
    TimerController::UnregisterTimer(std::string(_id));
}

void Timer::Update(float increment) {
    _unpausedTime += increment;
    if (!_running) return;
    _realTime += increment;
    OnUpdate.Raise(increment);
    OnTime.Raise(TimeF());
}

}  // namespace vialto::game
