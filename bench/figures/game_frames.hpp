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

/// How far the game's memory in a real window may lie above the bare program's in a window of the same size, in MB: in
/// one of 540 × 960, and of 1080 × 1920, whose screens and pictures take four times the pixels.
constexpr double kWindowMemoryBound = 60;
constexpr double kLargeWindowMemoryBound = 70;

/// The bare program's memory in a window, in MB, as it ran, on the renderer named.
struct WindowBare {
    std::string renderer;
    double resident = 0;
    double anonymous = 0;
    /// Processor time, of all its threads, in each second at rest, in ms.
    double restMsPerSecond = 0;
};

/// Runs the game in its own window, as its program does, on the renderer that SDL_RENDER_DRIVER names, and plays rounds
/// of every panel, a rewarded ad and a win, for `minutes` if more than three rounds take, with the memory at the board
/// after each, once it has rested long enough for what no frame draws to be given back, and the processor time that
/// the rest took. Prints the fullest of each round against `bare`'s, the fullest of all, how far the rounds after the
/// first lie apart, and the processor time at rest. Throws if the game can't be played on.
void MeasureWindowMemory(const Path& folder, double minutes, const WindowBare& bare);

/// Times a launch: `warm` on the data that an earlier, cold launch into `folder` left, until home has arrived and
/// settled; else a player's first launch, its first second, where the consent dialog arrives, and from its accept
/// until the first board has settled, which is then won.
void MeasureLaunchFrames(const Path& folder, bool warm);

}  // namespace vialto::bench
