/*
 * Reads level files into checked levels and formats levels back into the same columns. Both kinds
 * of level share `ReadLevel` and `FormatCells`; special levels add their condition as a last
 * column. Formatting only builds the text and leaves writing it to the caller.
 */
#include "game/levels/level_file.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "base/tsv.hpp"
#include "game/levels/level_parser.hpp"

namespace vialto::game {
namespace {

// The order must match the cells of `FormatCells`, with `condition` last, because `FormatLevels`
// appends it after them.
std::vector<std::string_view> Columns(LevelMode mode) {
    std::vector<std::string_view> columns = {"levelIndex", "isHideLevel", "bottleHeight", "bottles"};
    if (mode == LevelMode::Special) columns.emplace_back("condition");
    return columns;
}

std::string Header(LevelMode mode) {
    return fmt::format("{}\n", fmt::join(Columns(mode), "\t"));
}

NormalLevel ReadLevel(const TsvRow& row, size_t position) {
    NormalLevel level = LevelParser::ToNormal(row.Text("bottles"));
    level.levelIndex = row.Int("levelIndex");
    // `position` counts from 0, so the first row must have the number 1. The comparison is by
    // value across signed and unsigned types, so a negative number can't pass for a huge position.
    if (std::cmp_not_equal(level.levelIndex, position + 1)) row.Reject("levelIndex", std::to_string(position + 1));

    const std::string_view hide = row.Text("isHideLevel");
    if (hide != "0" && hide != "1") row.Reject("isHideLevel", "0 or 1");
    level.isHideLevel = hide == "1";

    // Replaces the default height from `ToNormal` before the tubes are measured against it.
    level.bottleHeight = row.Int("bottleHeight", 1);
    for (const BottleData& bottle : level.bottles) {
        if (std::ssize(bottle.balls) > level.bottleHeight) row.Reject("bottles", "no more balls than a tube holds");
        // `ToNormal` takes any character as a ball, so the letters are checked here: an 'n' would
        // become 14, one past `Gray`.
        if (!std::ranges::all_of(bottle.balls, BallColorExtension::IsColor, &BallData::color)) {
            row.Reject("bottles", "colour letters from a to m");
        }
    }
    return level;
}

std::string FormatCells(const NormalLevel& level) {
    // `{:d}` writes the flag as 0 or 1, the two forms that `ReadLevel` accepts; a plain `{}` would
    // write true or false.
    return fmt::format("{}\t{:d}\t{}\t{}", level.levelIndex, level.isHideLevel, level.bottleHeight,
                       LevelParser::ToText(level));
}

}  // namespace

std::vector<NormalLevel> ReadNormalLevels(const Path& file) {
    std::vector<NormalLevel> levels;
    // The size is read before the new level is added, so it is the row's position from 0.
    ReadTsv(file, Columns(LevelMode::Classic),
            [&](const TsvRow& row) { levels.push_back(ReadLevel(row, levels.size())); });
    return levels;
}

std::vector<SpecialLevel> ReadSpecialLevels(const Path& file) {
    std::vector<SpecialLevel> levels;
    ReadTsv(file, Columns(LevelMode::Special), [&](const TsvRow& row) {
        levels.push_back({.condition = row.Int("condition", 1), .levelData = ReadLevel(row, levels.size())});
    });
    return levels;
}

std::string FormatLevels(std::span<const NormalLevel> levels) {
    std::string content = Header(LevelMode::Classic);
    for (const NormalLevel& level : levels) content += FormatCells(level) + '\n';
    return content;
}

std::string FormatLevels(std::span<const SpecialLevel> levels) {
    std::string content = Header(LevelMode::Special);
    for (const auto& [condition, level] : levels) content += fmt::format("{}\t{}\n", FormatCells(level), condition);
    return content;
}

}  // namespace vialto::game
