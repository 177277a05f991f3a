#pragma once

#include "base/files.hpp"

namespace vialto::bench {

/// Plays the game in this process, in a folder of its own, and prints the figures of its frames against the bare
/// scene's: a board of fourteen tubes with balls in flight and at rest, and the slowest frame over a win, a level
/// change, the shop's opening and a language change. Once per process. Throws if the game can't be played on.
void MeasureGameFrames(const Path& folder);

}  // namespace vialto::bench
