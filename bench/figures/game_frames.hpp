#pragma once

#include "base/files.hpp"

namespace vialto::bench {

/// Plays the game in this process, in a folder of its own, and prints the figures of its frames against the bare
/// scene's: a board of fourteen tubes with balls in flight and at rest, and the slowest frame over a win, a level
/// change, the shop's opening and a language change. Once per process. Throws if the game can't be played on.
/// `level` is the board's, by default the first of fourteen tubes, and `seed` the device's.
void MeasureGameFrames(const Path& folder, int level, int seed);

}  // namespace vialto::bench
