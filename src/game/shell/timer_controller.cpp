/*
 * Keeps the registry of timers and advances them once a frame, and runs the gold cooldown on one
 * of them. The cooldown's start is also saved as a wall-clock stamp, from which the timer is set
 * again at start-up and whenever the app regains focus while it runs. Each tick of the gold timer
 * checks for the end, which raises the event, resets the timer and removes the stamp.
 */
#include "game/shell/timer_controller.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "base/clock.hpp"
#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/text.hpp"
#include "game/data/device_utils.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/log_utils.hpp"
#include "game/shell/life_circle_manager.hpp"

namespace vialto::game {
namespace {

constexpr char kGoldTimerId[] = "goldTimer";
/// In Unix milliseconds; stored exactly while a cooldown is pending.
constexpr char kGoldTimerStartKey[] = "key_gold_timer_start";

struct TimersState {
    std::map<std::string, std::shared_ptr<Timer>> timers;
    std::shared_ptr<Timer> gold;
    Subscription endCheck;
    Subscription focusCheck;
    Event<> goldTimerEnd;
};

TimersState& State() {
    static Immortal<TimersState> state;
    return *state;
}

TimeConfig& Stamps() {
    return GameArchive::Instance().TimeConfig();
}

// Kept in the state after the first call. Before that it takes a timer already registered under
// the id, so that a second one isn't refused as a duplicate.
Timer& GoldTimer() {
    std::shared_ptr<Timer>& gold = State().gold;
    if (!gold) gold = TimerController::FindTimer(kGoldTimerId);
    if (!gold) gold = Timer::CreateAndRegisterTimer(kGoldTimerId);
    return *gold;
}

void CheckCountdownEnd() {
    if (GoldTimer().TimeI() < TimerController::Countdown) return;
    LogUtils::ApplicationLog("gold Timer is end, stop now");
    TimerController::EndCountdown();
}

// Goes on from the time the timer holds, so a caller that wants another starting point must call
// Reset first.
void RunGoldTimer() {
    GoldTimer().Start();
    State().endCheck = GoldTimer().OnTime.Subscribe([](float) { CheckCountdownEnd(); });
}

/// Nothing if there is none. One that is damaged is dropped.
std::optional<int64_t> ReadSavedStart() {
    const std::optional<std::string> text = Stamps().GetTimeStamp(kGoldTimerStartKey);
    if (!text) return std::nullopt;
    LogUtils::ApplicationLog("read time stamp");
    LogUtils::ApplicationLog("read saved time stamp " + *text);
    const std::optional<int64_t> start = ParseInt64(*text);
    if (start && *start >= 0) return start;
    Log::Error("parse time stamp error");
    // Removed so that the same bad text isn't read and reported again at the next check.
    Stamps().RemoveTimeStamp(kGoldTimerStartKey);
    return std::nullopt;
}

/// Game time stands still while the app is away, so the wall clock says how far the cooldown has come.
void CheckSavedTime() {
    const std::optional<int64_t> start = ReadSavedStart();
    if (!start) return;
    LogUtils::ApplicationLog(fmt::format("read lastTime {}", *start));
    const int64_t now = TimeUtil::NowToUnixTimeMilliseconds();
    LogUtils::ApplicationLog(fmt::format("read current time {}", now));
    // Whole seconds, cut toward zero: 90,500 ms gives 90, and anything under a second either way
    // gives 0.
    const int64_t seconds = (now - *start) / 1000;
    LogUtils::ApplicationLog(fmt::format("current interval is {}", seconds));
    if (seconds < 0) LogUtils::ApplicationLog(fmt::format("minus number in get coin time {}", seconds));
    // With no whole second gone, or a clock that was set back, the timer is left as it is.
    if (seconds <= 0) return;

    LogUtils::ApplicationLog(fmt::format("reset gold timer as {}", seconds));
    // Capped while still an integer, so an absence of days becomes exactly Countdown, and the
    // check that follows ends the cooldown.
    GoldTimer().Reset(static_cast<float>(std::min<int64_t>(seconds, TimerController::Countdown)));
    RunGoldTimer();
}

void OnFocusCheck(bool focus) {
    if (!focus || !GoldTimer().Running()) return;
    LogUtils::ApplicationLog("check gold Timer");
    CheckSavedTime();
    CheckCountdownEnd();
}

}  // namespace

void TimerController::RegisterTimer(const std::string& id, std::shared_ptr<Timer> timer) {
    // Called for its effect alone, so that the controller exists once there is a timer to advance.
    Instance();
    // emplace keeps the timer already stored under a taken id and drops this reference to the new
    // one.
    if (!State().timers.emplace(id, std::move(timer)).second) Log::Error("指定的计时器已存在-[" + id + "]");
}

void TimerController::UnregisterTimer(const std::string& id) {
    if (State().timers.erase(id) == 0) Log::Error("指定的计时器不存在-[" + id + "]");
}

std::shared_ptr<Timer> TimerController::FindTimer(const std::string& id) {
    const auto found = State().timers.find(id);
    return found == State().timers.end() ? nullptr : found->second;
}

// Restores the saved time before checking for the end, so a cooldown that ran out while the app
// was closed ends inside this call. Whoever wants to hear of that must be listening beforehand.
void TimerController::InitGoldTimer() {
    CheckSavedTime();
    CheckCountdownEnd();
    State().focusCheck = LifeCircleManager::Instance().OnFocusEvent.Subscribe(OnFocusCheck);
}

// Doesn't set the timer back to 0; EndCountdown leaves it there for the next round. The stamp lets
// the cooldown outlive the process.
void TimerController::StartCountdown() {
    RunGoldTimer();
    const std::string now = std::to_string(TimeUtil::NowToUnixTimeMilliseconds());
    Stamps().SaveTimeStamp(kGoldTimerStartKey, now);
    LogUtils::ApplicationLog("save or reset time stamp as " + now);
}

void TimerController::EndCountdown() {
    // Raised first, so listeners still see the cooldown as running. One that started a new
    // cooldown here would have it undone by the steps below.
    OnGoldTimerEnd().Raise();
    GoldTimer().Reset();
    State().endCheck.Reset();
    Stamps().RemoveTimeStamp(kGoldTimerStartKey);
    LogUtils::ShopLog("remove time stamp");
}

bool TimerController::InGoldCollingDown() {
    // Looks at the state directly, because GoldTimer() would create and register a timer just to
    // answer.
    return State().gold && State().gold->Running();
}

Subscription TimerController::AddGoldListener(std::function<void(float)> listener) {
    return GoldTimer().OnTime.Subscribe(std::move(listener));
}

Event<>& TimerController::OnGoldTimerEnd() {
    return State().goldTimerEnd;
}

void TimerController::OnFrame() {
    // A timer's listeners may register and unregister timers.
    std::vector<std::shared_ptr<Timer>> timers;
    timers.reserve(State().timers.size());
    for (const auto& [id, timer] : State().timers) timers.push_back(timer);
    // Works on the list taken above: a timer registered by a listener gets its first update next
    // frame, and one unregistered during this pass still gets this one.
    for (const auto& timer : timers) timer->Update(static_cast<float>(Clock::GameDelta().count()));
}

}  // namespace vialto::game
