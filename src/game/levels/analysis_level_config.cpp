/*
 * Writes the current level's tubes as one short line of text, padding each tube to the level's
 * height.
 */
#include "game/levels/analysis_level_config.hpp"

#include <fmt/format.h>

#include <vector>

#include "game/levels/level_parser.hpp"

namespace vialto::game {

std::string AnalysisLevelConfig::ToAnalysisStr() const {
    constexpr std::size_t kMaxLength = 100;
    if (!NormalLevel) return {};

    std::vector<std::string> tubes;
    for (const BottleData& bottle : NormalLevel->bottles) {
        std::string& tube = tubes.emplace_back(LevelParser::ToLetters(bottle));
        // At height 4, two letters get two asterisks and an empty tube gets four.
        if (std::ssize(tube) < NormalLevel->bottleHeight) tube.resize(NormalLevel->bottleHeight, '*');
    }
    // The cut may fall inside a tube and drop the closing bracket.
    return fmt::format("[{}]", fmt::join(tubes, ",")).substr(0, kMaxLength);
}

}  // namespace vialto::game
