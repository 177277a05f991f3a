/*
 * Loads the authored levels and the difficulty groups' level lists from tab-separated files in a
 * folder.
 */
#include "game/levels/level_assets.hpp"

#include <utility>

#include "game/levels/level_file.hpp"

namespace vialto::game {
namespace {

// A group without a row here gets no list, as is the case for `Unknown`.
constexpr std::pair<UserGroupValue, const char*> kGroupFiles[] = {
    {UserGroupValue::Low, "low.tsv"},
    {UserGroupValue::LowSub, "low_sub.tsv"},
    {UserGroupValue::Mid, "mid.tsv"},
    {UserGroupValue::MidSub, "mid_sub.tsv"},
    {UserGroupValue::MidReward, "mid_reward.tsv"},
    {UserGroupValue::MidRewardSub, "mid_reward_sub.tsv"},
    {UserGroupValue::High, "high.tsv"},
    {UserGroupValue::HighSub, "high_sub.tsv"},
    {UserGroupValue::SuperHigh, "super_high.tsv"},
    {UserGroupValue::SuperHighSub, "super_high_sub.tsv"},
    {UserGroupValue::KillAd, "kill_ads.tsv"},
};

}  // namespace

LevelAssets LevelAssets::Load(const Path& folder) {
    return {ReadNormalLevels(folder / "normal.tsv"), ReadSpecialLevels(folder / "special.tsv")};
}

DynamicLevelAssets DynamicLevelAssets::Load(const Path& folder) {
    DynamicLevelAssets assets;
    for (const auto& [group, name] : kGroupFiles) {
        const Path file = folder / name;
        // A group that plays its own list is read without looking for the file first, so a missing
        // file fails the load instead of leaving the group without levels. For `Low` and `LowSub`
        // it is just skipped.
        if (PlaysOwnLevels(group) || Files::Exists(file)) assets.levels[group] = ReadNormalLevels(file);
    }
    return assets;
}

}  // namespace vialto::game
