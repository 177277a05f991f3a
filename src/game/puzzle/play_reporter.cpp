/*
 * Builds the analytics events of play from the attempt's records, the level in play and a few
 * global settings. Events about a level pass through SendOfLevel, which puts the level's identity
 * in front of their own parameters. The reporter only reads the records, so callers must update
 * them before sending: an action is finished before SendGameAction, and a completed tube is
 * entered before SendFinish. Small helpers build the parameters that several events share, which
 * keeps their names and spelling the same.
 */
#include "game/puzzle/play_reporter.hpp"

#include <utility>

#include "base/format.hpp"
#include "framework/analysis/event_parameter.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/dynamic_level_manager.hpp"
#include "game/data/game_settings.hpp"
#include "game/data/level_in_play.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/prefs_manager.hpp"
#include "game/puzzle/play_records.hpp"
#include "game/shell/life_circle_manager.hpp"

namespace vialto::game {
namespace {

using GameControllerExtension::ToActionID;
using nimbra::EventParameter;
using nimbra::EventParameters;

/// From so many restarts on, a win counts as that of a restarted level.
constexpr int kManyRestarts = 2;

/// Every event of a level begins by saying which.
void SendOfLevel(const std::string& name, const EventParameters& own) {
    const LevelMode mode = LevelInPlay::LevelMode();
    EventParameters all{{"activity_id", GameControllerExtension::ToActivityID(mode)},
                        {"activity_name", GameControllerExtension::ToActivityName(mode)},
                        {"levelid", LevelInPlay::LevelIndex()}};
    // The three shared parameters stay in front and the event's own follow in the order given,
    // since reports depend on that order.
    all.insert(all.end(), own.begin(), own.end());
    AnalysisManager::SendNormalEvent(name, std::move(all));
}

EventParameter Rank() {
    return {"rank_lid", LevelInPlay::RankLid()};
}

EventParameter Config() {
    return {"level_start_config", PlayReporter::LevelStartConfig()};
}

EventParameter AdKillScene() {
    return {"ad_kill_scene", PrefsManager::Ad_Kill_Scene()};
}

// Like Starts, this reads the archive, which throws if no level has started, so events that use
// either need a LevelStart first.
EventParameter Restarts(const PlayRecords& records) {
    return {"level_restart_num", records.level.Archive().restartNum};
}

EventParameter Starts(const PlayRecords& records) {
    return {"level_start_num", records.level.Archive().startNum};
}

std::string Decimal(double value) {
    // Sends text with one decimal, so 12.34 goes out as 12.3.
    return Fixed(value, 1);
}

const char* StartScene(GamePlayFrom from) {
    if (from == GamePlayFrom::Restart) return "item";
    // The answer depends on whether the level has been reached before, which is why the event has
    // to go out ahead of marking it.
    return LevelSettings::CheckFirstArrive(LevelInPlay::LevelMode()) ? "new" : "initialization";
}

/// Only a win that reports the launch's mark uses it up.
const char* TakeWinScene(int restarts) {
    // Returns before touching the mark. With 2 restarts the win is reported as "restart" and the
    // mark survives for a later win with 0 or 1 restarts.
    if (restarts >= kManyRestarts) return "restart";
    // Reads and clears the mark in one go, so the first win to get here reports "initialization"
    // and later ones "new" until the mark is set again. Sending the same win twice would therefore
    // give two different scenes.
    return std::exchange(GameSettings::InitializationSign, false) ? "initialization" : "new";
}

}  // namespace

// The switch has no default, so a compiler can warn when a new action lacks a number. The -1 at
// the end is reached only by a value outside the enum.
int GameControllerExtension::ToActionID(GameAction action) {
    switch (action) {
        case GameAction::Active:
            return 0;
        case GameAction::Cancel:
        case GameAction::AddTube:
            return 1;
        case GameAction::Switch:
        case GameAction::Revoke:
            return 2;
        case GameAction::AllSuccess:
        case GameAction::Restart:
            return 3;
        case GameAction::PartialSuccess:
            return 4;
    }
    return -1;
}

std::string PlayReporter::LevelStartConfig() {
    return DynamicLevelManager::Instance().LevelConfig().ToAnalysisStr();
}

void PlayReporter::SendGameNewStart(GamePlayFrom from) {
    SendOfLevel("game_new_start", {{"scene", StartScene(from)},
                                   Rank(),
                                   Config(),
                                   {"restart_last_5_lvl", DynamicLevelManager::Instance().GetRestartCountInFiveLevel()},
                                   AdKillScene()});
}

void PlayReporter::SendGameRestart() const {
    const RoundInfo& round = _records.round;
    // The cast drops the fraction, so an attempt of 59.9 seconds is sent as 59. Time, moves and
    // prop counts all come from the round, which ResetAttempt sets back to zero.
    SendOfLevel("game_restart", {{"retract_num", round.revokeCount},
                                 {"add_tube_num", round.addTubeCount},
                                 {"game_start_scene", "new"},
                                 Restarts(_records),
                                 Starts(_records),
                                 {"last_time", static_cast<int>(round.RoundTime())},
                                 {"last_move", round.step},
                                 Rank(),
                                 Config()});
}

void PlayReporter::SendGameContinue(const std::string& situation) const {
    const RoundInfo& round = _records.round;
    // The situation comes from the caller, because the reporter has no access to the board.
    SendOfLevel("game_continue", {{"step_num", round.step},
                                  {"retract_num", round.revokeCount},
                                  {"add_tube_num", round.addTubeCount},
                                  Restarts(_records),
                                  Starts(_records),
                                  {"level_status", situation},
                                  Rank(),
                                  Config()});
}

void PlayReporter::SendGameWin() const {
    const RoundInfo& round = _records.round;
    // The level's figures cover all its attempts and the round's only the present one. A tube
    // added before a restart thus shows in level_add_tube_num but not in add_tube_num, and
    // level_time likewise goes on where win_time starts afresh.
    const AnalysisLevelData& level = _records.level.Archive();
    const GameActiveInfo& stretch = LifeCircleManager::Instance().ActiveInfo;
    SendOfLevel("game_win", {{"game_start_scene", TakeWinScene(level.restartNum)},
                             Restarts(_records),
                             Starts(_records),
                             {"retract_num", round.revokeCount},
                             {"add_tube_num", round.addTubeCount},
                             {"level_add_tube_num", level.addTubeCount},
                             {"level_time", Decimal(level.totalTime)},
                             {"win_time", Decimal(round.RoundTime())},
                             {"win_step", round.step},
                             {"pass_num", stretch.passLevel},
                             {"win_num", stretch.winLevel},
                             Rank(),
                             Config(),
                             AdKillScene()});
}

void PlayReporter::SendFinish(char color) const {
    // OnFinish has already entered this completion, so the gaps run from the one before it up to
    // this one. For the first completion of an attempt both gaps are 0.
    const FinishInfo& finish = _records.finish;
    SendOfLevel("same_color_finish", {{"step_num", _records.round.step},
                                      {"finish_times", finish.FinishCount()},
                                      {"step_between_last_finish", finish.StepAfterLast()},
                                      {"time_between_last_finish", Decimal(finish.TimeAfterLast())},
                                      Restarts(_records),
                                      {"color", std::string(1, color)},
                                      Starts(_records),
                                      Rank()});
}

void PlayReporter::SendGameAction(const std::string& situation) const {
    // Type and pause come from the last FinishAction, so calling this without a new one would send
    // the earlier action again.
    SendOfLevel("game_action", {{"action_type", ToActionID(_records.action.ActionType())},
                                Restarts(_records),
                                Starts(_records),
                                {"pause_time", Decimal(_records.action.IntervalTime())},
                                {"status_later", situation},
                                Rank()});
}

void PlayReporter::SendPropClick(GameAction action, bool isAd) const {
    // The action is a parameter here, not taken from the records, which still hold the last
    // finished action. Time goes out in whole seconds, while SendPropAction sends it with one
    // decimal.
    SendOfLevel("item_click", {{"use_time", static_cast<int>(_records.round.RoundTime())},
                               {"move_num", _records.round.step},
                               Restarts(_records),
                               Starts(_records),
                               {"is_free", !isAd},
                               {"action_type", ToActionID(action)},
                               Rank()});
}

void PlayReporter::SendPropAction(GameAction action, bool isAd, PropSettings::PropUse use) const {
    // The list is built in steps because its content depends on the action, and the order of the
    // steps is the order in the report.
    EventParameters parameters{{"action_type", ToActionID(action)},
                               {"use_time", Decimal(_records.round.RoundTime())},
                               {"move_num", _records.round.step},
                               Restarts(_records),
                               Starts(_records),
                               Rank(),
                               {"item_num_before_use", use.before}};
    // A restart leaves out where the item came from and the level's configuration. is_free is
    // added after this block, so it comes last in both cases.
    if (action != GameAction::Restart) {
        parameters.insert(parameters.end(), {{"item_from_ads", use.wasFromAd ? 1 : 0}, Config()});
    }
    parameters.emplace_back("is_free", !isAd);
    SendOfLevel("item_action", parameters);
}

// Goes straight to the manager and so carries no level parameters. It is static and needs no
// records.
void PlayReporter::SendSpecialQuit(bool isAd) {
    // In lower case here, unlike "is_free".
    AnalysisManager::SendNormalEvent("special_quit_click", {{"result", "ok"}, {"is_ad", isAd ? "true" : "false"}});
}

}  // namespace vialto::game
