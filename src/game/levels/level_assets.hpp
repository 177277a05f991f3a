#pragma once

#include <map>
#include <vector>

#include <boost/describe/enum.hpp>

#include "base/files.hpp"
#include "game/levels/level.hpp"

namespace vialto::game {

/// The authored levels. The one at position i has the number i + 1.
struct LevelAssets {
    /// Reads `normal.tsv` and `special.tsv`. Throws as `ReadNormalLevels` does.
    static LevelAssets Load(const Path& folder);

    std::vector<NormalLevel> NormalLevels;
    std::vector<SpecialLevel> SpecialLevels;
};

/// The difficulty group a player is put in. Stored by its number.
enum class UserGroupValue {
    Unknown,
    Low,
    LowSub,
    Mid,
    MidSub,
    MidReward,
    MidRewardSub,
    High,
    HighSub,
    SuperHigh,
    SuperHighSub,
    KillAd,
};
BOOST_DESCRIBE_ENUM(UserGroupValue, Unknown, Low, LowSub, Mid, MidSub, MidReward, MidRewardSub, High, HighSub,
                    SuperHigh, SuperHighSub, KillAd)

/// The groups below `Mid` play the authored levels.
constexpr bool PlaysOwnLevels(UserGroupValue group) {
    return group >= UserGroupValue::Mid && group <= UserGroupValue::KillAd;
}

/// The level list of each difficulty group. Its entry at position i takes the place of level i + 1.
struct DynamicLevelAssets {
    /// Reads one file a group, such as `mid_reward_sub.tsv`. Only a group that doesn't play its list may lack the file.
    /// Throws as `ReadNormalLevels` does.
    static DynamicLevelAssets Load(const Path& folder);

    std::map<UserGroupValue, std::vector<NormalLevel>> levels;
};

}  // namespace vialto::game
