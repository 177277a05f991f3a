/*
 * Sorts players into difficulty groups and scores their engagement from the records of the levels
 * they won. `PlaySummary::Of` first reduces the history to totals and to figures for levels 6 to
 * 20 and 11 to 20; `ChooseGroup` and `EngagementScore` then work from that summary. Levels are
 * found by their place in the history, so the records must start at level 1 and have no gaps. A
 * chosen group comes with a line of text naming the rule and the measure behind it.
 */
#include "game/levels/play_summary.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "base/enum_names.hpp"

namespace vialto::game {
namespace {

using enum UserGroupValue;
using Record = NormalLevelRecord;

constexpr size_t kWinsToSpotStruggle = 11;
constexpr float kGoodEcpm = 2;
constexpr float kSlowWinSeconds = 64;
constexpr int kManyUndos = 4;
// For levels 11 to 20 together.
constexpr float kLongSeconds = 600;
constexpr float kVeryLongSeconds = 800;

constexpr std::pair<UserGroupValue, std::string_view> kLabels[] = {
    {Low, "low_ecpm_high"},
    {LowSub, "low_ecpm_low"},
    {Mid, "midlessrwd_lvltime_high"},
    {MidSub, "midlessrwd_lvltime_low"},
    {MidReward, "midmorerwd_rstrt_notone"},
    {MidRewardSub, "midmorerwd_rstrt_one"},
    {High, "high_lvltime_high"},
    {HighSub, "high_lvltime_low"},
    {SuperHigh, "superhigh_undo_low"},
    {SuperHighSub, "superhigh_undo_high"},
};

/// The records numbered `first` to 20, as far as there are any.
RecordSpan UpToTwentieth(RecordSpan history, size_t first) {
    const RecordSpan judged = history.first(std::min(history.size(), kWinsToJudge));
    // `first` counts from 1. With 14 records, 11 gives the last four; with 8 records the start is
    // held at the end and the result is empty.
    return judged.subspan(std::min(first - 1, judged.size()));
}

GroupChoice Choice(std::string_view rule, UserGroupValue group, std::string_view measure, auto value) {
    return {group, fmt::format("Set {}: UserGroupValue: {}, group: {}, {}: {}", rule, EnumName(group),
                               GroupLabel(group), measure, value)};
}

// An average of exactly 64 seconds counts as slow. A slow player then gets `HighSub` at 799
// seconds for levels 11 to 20 and `High` at 800; a faster one gets `SuperHigh` up to 3 undos and
// `SuperHighSub` from 4.
GroupChoice ChooseWithoutRestarts(const PlaySummary& play) {
    if (play.avgTime6To20 >= kSlowWinSeconds) {
        return Choice("High", play.levelTime11To20 < kVeryLongSeconds ? HighSub : High, "levelTime11_20",
                      play.levelTime11To20);
    }
    return Choice("Super High: group", play.undos11To20 < kManyUndos ? SuperHigh : SuperHighSub, "undoCount11_20",
                  play.undos11To20);
}

GroupChoice ChooseMiddle(const PlaySummary& play) {
    if (play.rewards > 1) {
        // Only exactly one restart gives `MidRewardSub`; none and two both give `MidReward`.
        return Choice("Mid Reward", play.restarts11To20 == 1 ? MidRewardSub : MidReward, "restartCount11_20",
                      play.restarts11To20);
    }
    return Choice("Mid", play.levelTime11To20 < kLongSeconds ? MidSub : Mid, "levelTime11_20", play.levelTime11To20);
}

}  // namespace

PlaySummary PlaySummary::Of(RecordSpan history, float avgEcpm) {
    // The divisor is fixed, so the quotient is an average only once all 15 levels are won.
    // `ChooseGroup` uses it only at `kWinsToJudge` wins.
    constexpr float kWins6To20 = 15;
    const RecordSpan from11 = UpToTwentieth(history, 11);
    return {
        .wins = history.size(),
        .restarts = Sum(history, &Record::restartCount),
        .rewards = Sum(history, &Record::rewardCount),
        .rewardPaidCount = Sum(history, &Record::rewardPaidCount),
        .tripleClicks = Sum(history, &Record::tripleClick),
        .settingsOpenings = Sum(history, &Record::settingPVCount),
        .interstitialPaid = Sum(history, &Record::interstitialPaid),
        .avgEcpm = avgEcpm,
        .avgTime6To20 = Sum(UpToTwentieth(history, 6), &Record::gameWinTime) / kWins6To20,
        .levelTime11To20 = Sum(from11, &Record::totalTime),
        .undos11To20 = Sum(from11, &Record::undoCount),
        .restarts11To20 = Sum(from11, &Record::restartCount),
    };
}

std::optional<GroupChoice> ChooseGroup(const PlaySummary& play) {
    // Tests for exactly 11 wins, so this choice can come up at that one point only. An average of
    // exactly 2 gives `Low`.
    if (play.wins == kWinsToSpotStruggle && play.restarts > 2) {
        return Choice("Low", play.avgEcpm < kGoodEcpm ? LowSub : Low, "avgEcpm", play.avgEcpm);
    }
    if (play.wins < kWinsToJudge) return std::nullopt;
    // Past `kWinsToJudge` wins, even a player without restarts goes to `ChooseMiddle`.
    return play.wins == kWinsToJudge && play.restarts == 0 ? ChooseWithoutRestarts(play) : ChooseMiddle(play);
}

// `Unknown` and `KillAd` have no label and give an empty view.
std::string_view GroupLabel(UserGroupValue group) {
    for (const auto& [labelled, label] : kLabels) {
        if (labelled == group) return label;
    }
    return {};
}

int EngagementScore(const PlaySummary& play, int64_t secondsToLevel20) {
    constexpr int64_t kTwoDays = int64_t{2} * 24 * 60 * 60;
    constexpr int kMaxScore = 19;
    int score = 1;
    if (play.rewardPaidCount >= 2) score += 5;
    if (play.interstitialPaid <= 0) score += 5;
    if (play.settingsOpenings >= 2) score += 3;
    if (play.avgEcpm >= kGoodEcpm) score += 2;
    if (play.restarts == 0) score += 2;
    if (play.avgTime6To20 < kSlowWinSeconds) score += 2;
    if (play.tripleClicks >= 1) score -= 3;
    if (secondsToLevel20 > kTwoDays) score -= 3;
    if (play.levelTime11To20 >= kLongSeconds) score -= 2;
    if (play.undos11To20 >= kManyUndos) score -= 2;
    // Clamped once, after all the steps, so their order doesn't matter. With every bonus and no
    // deduction the sum is 20 and becomes 19; with every deduction and no bonus it is -9 and
    // becomes 0.
    return std::clamp(score, 0, kMaxScore);
}

}  // namespace vialto::game
