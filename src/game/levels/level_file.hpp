// Level files are tab-separated, with the columns levelIndex, isHideLevel (0 or 1), bottleHeight, bottles (level text)
// and, for special levels, condition. The levels of a file are numbered from 1 without gaps.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "game/levels/level.hpp"

namespace vialto::game {

/// Both throw `FileError`, or `DataFileError` with the file and line of a malformed record.
std::vector<NormalLevel> ReadNormalLevels(const Path& file);
std::vector<SpecialLevel> ReadSpecialLevels(const Path& file);

/// The content of a level file.
std::string FormatLevels(std::span<const NormalLevel> levels);
std::string FormatLevels(std::span<const SpecialLevel> levels);

}  // namespace vialto::game
