// Winning a level, and the ways on to the next.
#include "engine/scene/wait.hpp"
#include "game/data/dynamic_level_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/level_in_play.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/prefs_manager.hpp"
#include "game/puzzle/board/board.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/puzzle/play_records.hpp"
#include "game/puzzle/play_reporter.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/level_handler.hpp"
#include "game/shell/life_circle_manager.hpp"
#include "game/shell/ui_manager.hpp"

namespace vialto::game {
namespace {

/// Lets the player see the last tube complete.
constexpr Seconds kVictoryPause = 300ms;

}  // namespace

Task<> GameController::OnVictory() {
    // Set before the pause, so that the buttons refuse at once and `SetOperationCount` can no
    // longer turn the state back to Waiting when an animation ends.
    SetState(GameState::OnVictory);
    co_await Delay(kVictoryPause);
    // A level built meanwhile keeps its text and its selection.
    if (_state == GameState::OnVictory) {
        _screens.gameBottom.HideBottomText();
        _board->DropSelection();
    }
    UIManager::Instance().PushPanel(PrefsManager::IsAdKilled() ? PanelType::Victory : PanelType::VictoryBanner);
}

void GameController::RealVictoryLogic() {
    // The round is paused before `AddDifficultyRecord` reads its time, and the level's victory is
    // noted before the win is reported.
    _records->round.PauseRound();
    _records->level.LevelVictory();
    GameActiveInfo& stretch = LifeCircleManager::Instance().ActiveInfo;
    ++stretch.passLevel;
    // Counts wins without a restart, while `passLevel` counts every win. `ClickRestart` sets it to
    // 0: after two clean wins it is 2, a restart makes it 0, and a win with `restartNum` 1 leaves
    // it there.
    if (_records->level.Archive().restartNum == 0) ++stretch.winLevel;
    _reporter->SendGameWin();

    UserConfig& user = GameArchive::Instance().UserConfig();
    if (LevelMode() == LevelMode::Special) {
        user.SetLastPassedSpecialLevel(LevelIndex());
    } else {
        user.SetLastPassedNormalLevel(LevelIndex());
        AddDifficultyRecord();
        LevelSettings::TryAddMaxNormalLevel();
    }
    LevelHandler::Instance().OnLevelPassed(LevelSettings::CurrentNormalLevel());
    PrefsManager::SetAdKillScene(PrefsManager::AdKillSceneEnum::none);
}

void GameController::AddDifficultyRecord() const {
    const AnalysisLevelData& level = _records->level.Archive();
    DynamicLevelManager::Instance().AddRecord(LevelIndex(), level.restartNum, level.totalTime, level.revokeCount,
                                              level.addTubeCount, _records->round.RoundTime());
}

void GameController::ToNext() {
    UIManager::Instance().Pop();
    StartNextNormalLevel();
}

void GameController::ToSpecial() {
    UIManager::Instance().Pop();
    // Stays set while the special level is played, so a restart builds that level again. The
    // current normal level is left alone: if it is 7, `StartNextNormalLevel` later goes on to 8.
    ArriveSpecial = true;
    OnRestart(GamePlayFrom::Next);
}

// Unlocks the next level and adds a difficulty record like a classic win, but sends no win report
// and leaves the pass and win counts as they are.
void GameController::DebugToNext() {
    AddDifficultyRecord();
    LevelSettings::TryAddMaxNormalLevel();
    StartNextNormalLevel();
}

void GameController::StartNextNormalLevel() {
    LevelSettings::SetCurrentNormalLevel(LevelSettings::CurrentNormalLevel() + 1);
    // Must come before `OnRestart`, where `TakeLevelData` would otherwise pick the special level
    // again.
    RestoreMode();
    OnRestart(GamePlayFrom::Next);
}

void GameController::RestoreMode() {
    // Makes the call harmless in classic mode, so `StartNextNormalLevel` need not ask which mode
    // it leaves.
    if (LevelMode() != LevelMode::Special) return;
    ArriveSpecial = false;
    LevelInPlay::Enter(LevelMode::Classic, LevelIndex());
}

void GameController::ClickSpecialBack() {
    if (!CanProp()) return LogUtils::PropLog("无法返回");
    AudioManager::Instance().PlayButtonClick();
    UIManager::Instance().PushPanel(PanelType::SpecialQuit);
}

void GameController::ClickSpecialQuit() {
    AudioManager::Instance().PlayButtonClick();
    UIManager::Instance().Pop();
    PlayReporter::SendSpecialQuit(AdManager::CanPlayInter());
    // The next level is built in the ad's continuation, not here. `WhileAlive` is needed because
    // the lambda holds a bare `this` and may run after the scene has gone.
    AdManager::InterstitialTrigger("special_quit", WhileAlive([this] { StartNextNormalLevel(); }));
}

void GameController::ClickSetting() {
    // A refusal here makes no sound, unlike in `AcceptClick`, which plays the click before it
    // looks at the state.
    if (!CanProp()) return LogUtils::PropLog("无法打开设置");
    AudioManager::Instance().PlayButtonClick();
    UIManager::Instance().PushPanel(PanelType::Setting, true, _screens.initSettingDialog);
}

}  // namespace vialto::game
