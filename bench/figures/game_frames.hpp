#pragma once

#include <string>
#include <vector>

#include "base/files.hpp"

namespace vialto::bench {

/// Plays the game in this process, in a folder of its own, and prints the figures of its frames against the bare
/// scene's: a board of fourteen tubes with balls in flight and at rest, and the slowest frame over a win, a level
/// change, the shop's opening and a language change. Once per process. Throws if the game can't be played on.
/// `level` is the board's, by default the first of fourteen tubes, and `seed` the device's.
void MeasureGameFrames(const Path& folder, int level, int seed);

/// The walks through the moments of play, each in a process of its own, by name: "panels" (on level 165, the panels of
/// the board's settings, the shop, the coin dialog, a rewarded ad, the victory and the chest), "special" (the special
/// level after level 11, its quit, and the skin offer of level 12), "offer" (the special level after level 31
/// skipped, and the skin offer with a spinning glow) and "rating" (the prompt after level 4).
std::vector<std::string> Walks();

/// Plays one walk and prints, for each moment, its slowest frame against the bare scene's, and the memory that the
/// walk took. Throws if the game can't be played on.
void MeasureMoments(const Path& folder, const std::string& walk);

/// Times the first second of a launch: `warm` on the data that an earlier, cold launch into `folder` left, where home
/// arrives; else a player's first launch, where the consent dialog arrives, which is then accepted.
void MeasureLaunchFrames(const Path& folder, bool warm);

}  // namespace vialto::bench
