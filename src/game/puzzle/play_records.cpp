/*
 * Keeps the counts and times of play that reports read later. Level figures go straight into the
 * stored archive and add up over attempts, while round, finish and action figures belong to one
 * attempt and are cleared by ResetAttempt. LevelStart has to run before the archive is read, as it
 * sets the pointer to it.
 */
#include "game/puzzle/play_records.hpp"

#include <stdexcept>

#include "game/data/game_archive.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/timer.hpp"

namespace vialto::game {
namespace {

template <class T>
T LastGap(const std::vector<T>& values) {
    // Zero until there are two values; 12 followed by 20 gives 8.
    return values.size() < 2 ? T{} : values.back() - values[values.size() - 2];
}

}  // namespace

PlayTimer::~PlayTimer() {
    if (_timer) _timer->Complete();
}

Timer& PlayTimer::Get() {
    if (!_timer) _timer = Timer::CreateAndRegisterTimer(_id);
    return *_timer;
}

float PlayTimer::Time() const {
    return _timer ? _timer->TimeF() : 0;
}

void LevelInfo::LevelStart(int index, LevelMode mode, bool restart) {
    _levelArchive = &GameArchive::Instance().AnalysisArchive().GetAnalysisLevelData(index, mode);
    ++_levelArchive->startNum;
    if (restart) ++_levelArchive->restartNum;

    Timer& timer = _levelTimer.Get();
    _timeUpdates = timer.OnUpdate.Subscribe([this](float increment) { UpdateTime(increment); });
    timer.Reset();
    timer.Start();
}

void LevelInfo::LevelVictory() {
    _levelTimer.Get().Pause();
}

AnalysisLevelData& LevelInfo::Archive() const {
    if (!_levelArchive) throw std::logic_error("No level has started.");
    return *_levelArchive;
}

void LevelInfo::UpdateTime(float increment) {
    // Time spent on the home screen does not count towards the level.
    if (!AdManager::InHome) _levelArchive->totalTime += increment;
}

void RoundInfo::Reset() {
    revokeCount = 0;
    addTubeCount = 0;
    step = 0;
    _roundTimer.Get().Reset();
}

void RoundInfo::StartRound() {
    _roundTimer.Get().Start();
}

void RoundInfo::PauseRound() {
    _roundTimer.Get().Pause();
}

bool FinishInfo::OnFinish(int count, int step) {
    // Only a new maximum counts. After 2 complete tubes, undoing to 1 and reaching 2 again returns
    // false, and a jump from 1 to 3 adds a single entry.
    if (count <= _finishCount) return false;
    _finishCount = count;
    _finishTimes.push_back(Clock::GameTime().count());
    _finishSteps.push_back(step);
    return true;
}

double FinishInfo::TimeAfterLast() const {
    return LastGap(_finishTimes);
}

int FinishInfo::StepAfterLast() const {
    return LastGap(_finishSteps);
}

void ActionInfo::FinishAction(GameAction action) {
    const Seconds now = Clock::GameTime();
    // Without an earlier action, now is subtracted from itself, which makes the first interval 0.
    _interval = now - _actionTime.value_or(now);
    _actionTime = now;
    _actionType = action;
}

void PlayRecords::ResetAttempt() {
    round.Reset();
    finish.Reset();
    action.Reset();
}

}  // namespace vialto::game
