#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/levels/level.hpp"

/// Level text: `['fjfc','fl','****']` lists the tubes, each as colour letters from the bottom up. A tube that holds an
/// asterisk anywhere is empty.
namespace vialto::game::LevelParser {

/// Gives a level of height 4, without a number and with every ball visible. Throws `std::invalid_argument` when
/// brackets or quotes are missing; letters and counts are not checked.
NormalLevel ToNormal(std::string_view layout);
NormalLevel ToSpecial(std::string_view layout);

/// The level text of the level's tubes, as `ToNormal` reads it.
std::string ToText(const NormalLevel& level);

/// Whether each colour of each level fills exactly one tube, and each level but the two tutorials has one or two empty
/// tubes. `info` receives three lines for every level that fails.
bool CheckLevel(std::span<const NormalLevel> levelList, std::string& info);

/// What lies between the first `start` and the next `end`.
std::optional<std::string_view> GetStrInRange(std::string_view source, char start, char end);
BottleData ToBottle(std::string_view bottleStr);
/// The tube's colour letters, from the bottom up.
std::string ToLetters(const BottleData& bottle);

}  // namespace vialto::game::LevelParser
