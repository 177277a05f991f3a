/*
 * Sorts the player into a difficulty group by the win records in DynamicArchive and hands out that
 * group's levels in group B of the experiment. NeedOverrideLevel drives the work: it assigns a
 * group, looks for the loss of interstitial revenue, computes the score, and only then answers
 * from the group now stored. The stored group, flag and score decide whether a step runs again at
 * the next call. GetLevel only looks up, in the lists that LoadLevelAssets has to fill beforehand.
 */
#include "game/data/dynamic_level_manager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/enum_names.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/experiment_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/level_in_play.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/levels/play_summary.hpp"

namespace vialto::game {
namespace {

using Record = NormalLevelRecord;

constexpr int kFirstSteeredLevel = 21;
constexpr int kLastSteeredLevel = 300;
/// What the events carry for a value that is not known.
constexpr int kUnknown = -1;

void ReportGroup(UserGroupValue group, int levelNumber, const PlaySummary& play) {
    // With too few wins the averages and sums over fixed level ranges are sent as -1, which keeps
    // them apart from a measured 0. The other figures go out as they are.
    const bool hasWindows = play.wins >= kWinsToJudge;
    AnalysisManager::SendNormalEvent("dda_user_group",
                                     {{"group", std::string(GroupLabel(group))},
                                      {"levelid", levelNumber},
                                      {"restart_num", play.restarts},
                                      {"reward_count", play.rewards},
                                      {"avg_time_6_20", hasWindows ? play.avgTime6To20 : kUnknown},
                                      {"avg_inter_ecpm", play.avgEcpm},
                                      {"level_time_11_20", hasWindows ? play.levelTime11To20 : kUnknown},
                                      {"undo_num_11_20", hasWindows ? play.undos11To20 : kUnknown}});
}

void ReportKillAd(int levelNumber, RecordSpan latest) {
    // Used twice below: alone as the level time, and with the ad time added as the active time, so
    // 600 seconds of play and 90 of ads give 690.
    const float totalTime = Sum(latest, &Record::totalTime);
    AnalysisManager::SendNormalEvent(
        "dda_kill_ad_enter",
        {{"rank_lid", LevelInPlay::RankLid()},
         {"levelid", levelNumber},
         {"restart_num_20", Sum(latest, &Record::restartCount)},
         {"item_num_20", Sum(latest, &Record::itemCount)},
         {"banner_ad_rev_20", Sum(latest, &Record::bannerPaid)},
         {"app_quit_cnt_20", Sum(latest, &Record::appQuitCount)},
         {"game_continue_cnt_20", Sum(latest, &Record::appContinueCount)},
         {"cum_level_time_20", totalTime},
         {"user_active_time_20", totalTime + static_cast<float>(Sum(latest, &Record::adShowTime))}});
}

void ReportScore(int score, int levelNumber, const PlaySummary& play, int64_t secondsToLevel20) {
    DynamicLevelManager::Log(fmt::format(
        "Set target value: targetValue: {}, rewardPaidCount: {}, interstitialPaid: {}, settingPVCount: {}, "
        "interstitialEcpm: {}, restartCount: {}, avgTime6_20: {}, tripleClick: {}, level20Interval: {}, "
        "levelTime11_20: {}, undoCount11_20: {}",
        score, play.rewardPaidCount, play.interstitialPaid, play.settingsOpenings, play.avgEcpm, play.restarts,
        play.avgTime6To20, play.tripleClicks, secondsToLevel20, play.levelTime11To20, play.undos11To20));
    // An average ecpm of 0 goes out as -1 in this event, while the log line above shows it as 0.
    AnalysisManager::SendNormalEvent("dda_user_enter", {{"levelid", levelNumber},
                                                        {"reward_count", play.rewards},
                                                        {"restart_num", play.restarts},
                                                        {"restart_target_value", score},
                                                        {"inter_ad_revenue", play.interstitialPaid},
                                                        {"num_settings_pv", play.settingsOpenings},
                                                        {"cum_inter_ecpm", play.avgEcpm > 0 ? play.avgEcpm : kUnknown},
                                                        {"avg_lvltime_6_20", play.avgTime6To20},
                                                        {"cum_lvltime_11_20", play.levelTime11To20},
                                                        {"cum_undo_11_20", play.undos11To20},
                                                        {"triple_click_cnt", play.tripleClicks},
                                                        {"lvl_20_time_gap", secondsToLevel20},
                                                        {"rank_lid", LevelInPlay::RankLid()}});
}

}  // namespace

// Keeps a reference to the archive that GameArchive hands out, so both see the same counters and
// records.
DynamicLevelManager::DynamicLevelManager() : _archive(GameArchive::Instance().DynamicArchive()) {}

void DynamicLevelManager::LoadLevelAssets(DynamicLevelAssets assets) {
    SetDdaExpUserProperty();
    // GetLevel returns pointers into these lists, and replacing them would leave such pointers
    // dangling. The check therefore comes before the move.
    if (!_groupLevels.levels.empty()) throw std::logic_error("The difficulty lists are already loaded.");
    _groupLevels = std::move(assets);
}

void DynamicLevelManager::SetDdaExpUserProperty() {
    BaseExperiment& experiment = ExperimentManager::Exp11();
    // These queries must precede GetExpGroup, which does not ask for the group itself. Group B
    // gives "exp7-B", and a player in C or without a group gives "exp7-".
    const bool takesPart = experiment.IsExpA() || experiment.IsExpB();
    AnalysisManager::SetUserProperty("lib_ad_abtest", "exp7-" + (takesPart ? experiment.GetExpGroup() : ""));
}

int DynamicLevelManager::LevelId() {
    // The settings count from 0 here and level numbers from 1, so a current level of 6 gives 7.
    if (LevelSettings::CurrentNormalLevel() > 0) return LevelSettings::CurrentNormalLevel() + 1;
    // Either level 1 is in play, perhaps just won, or no level has been entered in this launch.
    return LevelSettings::MaxNormalLevel() == 1 ? 1 : LevelSettings::MaxNormalLevel() + 1;
}

bool DynamicLevelManager::NeedOverrideLevel(int sourceLevelIndex) {
    // The index counts from 0 and the limit from 1: index 299 is level 300, the last to be
    // steered, and index 300 is already out.
    if (sourceLevelIndex == 0 || sourceLevelIndex >= kLastSteeredLevel) return false;
    const int levelNumber = sourceLevelIndex + 1;
    // Both calls store and report, and they run from level 2 on and in every experiment group.
    // Moved into the condition below, they would be skipped whenever an earlier part is false.
    // That condition reads the group afterwards because the first call may have changed it.
    SetGroupBRank(levelNumber);
    SetGroupCTargetValue(levelNumber);
    return ExperimentManager::Exp11().IsExpB() && levelNumber >= kFirstSteeredLevel &&
           PlaysOwnLevels(_archive.UserGroupValue());
}

const NormalLevel* DynamicLevelManager::GetLevel(int sourceLevelIndex) const {
    if (!ExperimentManager::Exp11().IsExpB()) return nullptr;
    const UserGroupValue group = _archive.UserGroupValue();
    Log(fmt::format("Select Level: UserGroupValue: {}, LevelIndex: {}", EnumName(group), sourceLevelIndex));
    const auto list = _groupLevels.levels.find(group);
    // The cast turns a negative index into a huge number, so the one comparison rejects both ends.
    // A group without a list gives null as well.
    if (list == _groupLevels.levels.end() || static_cast<size_t>(sourceLevelIndex) >= list->second.size())
        return nullptr;
    return &list->second[sourceLevelIndex];
}

void DynamicLevelManager::SetPaidSuccess(admux::AdFormat adFormat, int levelId, double paid) {
    _archive.SetPaidSuccess(adFormat, levelId > 0 ? levelId : LevelId(), static_cast<float>(paid));
}

void DynamicLevelManager::SetInterstitialEcpm(admux::AdFormat adFormat, double ecpm) {
    _archive.SetInterstitialEcpm(adFormat, static_cast<float>(ecpm));
}

// The group in the mark is empty until some query has fetched it, because GetExpGroup does not
// ask.
void DynamicLevelManager::Log(std::string_view message) {
    LogUtils::Exp11V7Log(fmt::format("{}组：[{}]", ExperimentManager::Exp11().GetExpGroup(), message));
}

void DynamicLevelManager::SetGroupBRank(int levelNumber) {
    // The flag ends all regrouping. Until it is set, the revenue check runs at each call, even for
    // a player whose group was assigned a moment before.
    if (_archive.KillAdGroupValue()) return;
    if (_archive.UserGroupValue() == UserGroupValue::Unknown) AssignGroup(levelNumber);
    CheckKillAd(levelNumber);
}

void DynamicLevelManager::AssignGroup(int levelNumber) {
    const PlaySummary play = PlaySummary::Of(_archive.Records(), _archive.GetInterstitialEcpm());
    const std::optional<GroupChoice> choice = ChooseGroup(play);
    if (choice) {
        Log(choice->explanation);
        ReportGroup(choice->group, levelNumber, play);
    }
    // Storing Unknown when there is no choice lets the next call try again. It also replaces a
    // stored number that names no group, which the archive reads as Unknown.
    _archive.SetUserGroupValue(choice ? choice->group : UserGroupValue::Unknown);
}

void DynamicLevelManager::CheckKillAd(int levelNumber) {
    const RecordSpan latest = Newest(_archive.Records(), kWinsToJudge);
    // A single paying win in the window is enough to keep the player out of the kill-ad state.
    const bool hasPaid = std::ranges::any_of(latest, [](const Record& record) { return record.interstitialPaid > 0; });
    // The size test is needed because any_of is false for an empty range: a player without wins
    // would otherwise pass for one who brings no revenue.
    if (latest.size() < kWinsToJudge || hasPaid) return;

    const UserGroupValue group = _archive.UserGroupValue();
    // Only these two groups change their levels. The flag below is set for the other groups too,
    // so the check and its event end for them as well.
    if (group == UserGroupValue::Mid || group == UserGroupValue::MidSub)
        _archive.SetUserGroupValue(UserGroupValue::KillAd);
    _archive.SetKillAdGroupValue(true);
    ReportKillAd(levelNumber, latest);
}

void DynamicLevelManager::SetGroupCTargetValue(int levelNumber) {
    // The score is computed once, from level 21 on; any stored value other than -1 stops this
    // step.
    if (levelNumber < kFirstSteeredLevel || _archive.CGroupTargetValue() != kUnknown) return;
    const PlaySummary play = PlaySummary::Of(_archive.Records(), _archive.GetInterstitialEcpm());
    // A first open at 1000000 and a level 20 start at 1086400 give 86400 seconds, one day.
    const int64_t secondsToLevel20 = _archive.Level20StartTime() - _archive.FirstOpenTime();
    const int score = EngagementScore(play, secondsToLevel20);
    _archive.SetCGroupTargetValue(score);
    ReportScore(score, levelNumber, play, secondsToLevel20);
}

}  // namespace vialto::game
