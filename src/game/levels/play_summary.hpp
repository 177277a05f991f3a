// The rules that judge a player by the first wins. They only calculate: `DynamicLevelManager` stores and reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/level_assets.hpp"
#include "game/levels/normal_level_record.hpp"

namespace vialto::game {

/// The wins after which every player can be judged.
inline constexpr size_t kWinsToJudge = 20;

/// Sums over the history. The numbers in the names count its records from 1, the oldest.
struct PlaySummary {
    static PlaySummary Of(RecordSpan history, float avgEcpm);

    size_t wins = 0;
    int restarts = 0;
    int rewards = 0;
    int rewardPaidCount = 0;
    int tripleClicks = 0;
    int settingsOpenings = 0;
    float interstitialPaid = 0;
    float avgEcpm = 0;
    float avgTime6To20 = 0;  ///< Of the winning attempts.
    float levelTime11To20 = 0;
    int undos11To20 = 0;
    int restarts11To20 = 0;
};

struct GroupChoice {
    UserGroupValue group;
    std::string explanation;  ///< For the log.
};

/// A player who struggles is recognised after exactly 11 wins, everyone else after 20. Until then there is no choice.
std::optional<GroupChoice> ChooseGroup(const PlaySummary& play);

/// The group's name in analytics; empty for the two that `ChooseGroup` never gives.
std::string_view GroupLabel(UserGroupValue group);

/// How engaged the player is, from 0 to 19.
int EngagementScore(const PlaySummary& play, int64_t secondsToLevel20);

}  // namespace vialto::game
