// How hard each level should be. Levels are numbered from 1.
#pragma once

#include <array>
#include <string_view>

#include "dealer.hpp"

namespace vialto::levels {

inline constexpr int kNormalLevels = 2000;
inline constexpr int kGroupLevels = 300;
inline constexpr int kSpecialLevels = 120;

/// A difficulty group's list, and how its levels compare with the normal ones.
struct Group {
    std::string_view file;
    double factor;
};

/// Easiest first. Of each pair, the players who needed less time or help get the harder list.
inline constexpr std::array<Group, 9> kGroups = {{
    {"kill_ads", 0.62},
    {"mid_reward", 0.80},
    {"mid_reward_sub", 0.87},
    {"mid", 0.94},
    {"mid_sub", 1.01},
    {"high", 1.09},
    {"high_sub", 1.17},
    {"super_high_sub", 1.26},
    {"super_high", 1.36},
}};

Wish NormalWish(int number);
Wish GroupWish(const Group& group, int number);
Wish SpecialWish(int number);

/// The normal level whose win opens this special level.
int SpecialCondition(int number);

}  // namespace vialto::levels
