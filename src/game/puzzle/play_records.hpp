// What is counted and timed during play, for analytics and for the dynamic difficulty. Times are in seconds.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/clock.hpp"
#include "base/subscription.hpp"
#include "game/data/analysis_archive.hpp"
#include "game/puzzle/play_types.hpp"

namespace vialto::game {

class Timer;

/// A named timer that is registered from its first use until this goes.
class PlayTimer {
public:
    explicit PlayTimer(const char* id) : _id(id) {}
    PlayTimer(const PlayTimer&) = delete;
    PlayTimer& operator=(const PlayTimer&) = delete;
    ~PlayTimer();

    Timer& Get();
    float Time() const;

private:
    const char* _id;
    std::shared_ptr<Timer> _timer;
};

/// The level in play, over all its attempts and launches.
class LevelInfo {
public:
    void LevelStart(int index, LevelMode mode, bool restart);
    void LevelVictory();
    /// Stops adding up the level's time.
    void OnBack() { _timeUpdates.Reset(); }

    /// The stored counters. Throws before the first `LevelStart`.
    AnalysisLevelData& Archive() const;

private:
    void UpdateTime(float increment);

    PlayTimer _levelTimer{"levelTimer"};
    Subscription _timeUpdates;
    AnalysisLevelData* _levelArchive = nullptr;
};

/// The present attempt.
class RoundInfo {
public:
    /// Leaves the timer stopped.
    void Reset();
    void StartRound();
    void PauseRound();
    float RoundTime() const { return _roundTimer.Time(); }

    int revokeCount = 0;
    int addTubeCount = 0;
    /// The moves that have landed.
    int step = 0;

private:
    PlayTimer _roundTimer{"roundTimer"};
};

/// The moments at which the attempt had more complete tubes than ever before.
class FinishInfo {
public:
    void Reset() { *this = {}; }
    /// Whether `count` complete tubes are such a moment.
    bool OnFinish(int count, int step);

    int FinishCount() const { return _finishCount; }
    /// Between the last two; 0 until there are two.
    double TimeAfterLast() const;
    int StepAfterLast() const;

private:
    std::vector<double> _finishTimes;
    std::vector<int> _finishSteps;
    int _finishCount = 0;
};

/// The attempt's last action.
class ActionInfo {
public:
    void Reset() {
        _actionTime.reset();
        _interval = {};
    }
    void FinishAction(GameAction action);

    GameAction ActionType() const { return _actionType; }
    /// Since the action before it; 0 for the first.
    double IntervalTime() const { return _interval.count(); }

private:
    GameAction _actionType = GameAction::Active;
    std::optional<Seconds> _actionTime;
    Seconds _interval{};
};

struct PlayRecords {
    void ResetAttempt();

    LevelInfo level;
    RoundInfo round;
    FinishInfo finish;
    ActionInfo action;
};

}  // namespace vialto::game
