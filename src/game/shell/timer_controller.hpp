#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/event.hpp"
#include "framework/runtime/singleton_component.hpp"
#include "game/shell/timer.hpp"

namespace vialto::game {

/// Advances the named timers every frame, and keeps the cooldown of the free coins across pauses and launches.
class TimerController final : public nimbra::SingletonComponent<TimerController> {
public:
    /// The cooldown in seconds.
    static constexpr int Countdown = 300;

    /// A taken or unknown id is logged and changes nothing.
    static void RegisterTimer(const std::string& id, std::shared_ptr<Timer> timer);
    static void UnregisterTimer(const std::string& id);
    /// Null if there is none.
    static std::shared_ptr<Timer> FindTimer(const std::string& id);

    /// For start-up: takes up a cooldown that an earlier launch began.
    static void InitGoldTimer();
    static void StartCountdown();
    static void EndCountdown();
    static bool InGoldCollingDown();
    /// `listener` gets the seconds gone by, every frame of a cooldown, for as long as the subscription lives.
    static Subscription AddGoldListener(std::function<void(float)> listener);
    static Event<>& OnGoldTimerEnd();

private:
    void OnFrame() override;
};

}  // namespace vialto::game
