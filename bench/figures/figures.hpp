#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/geometry.hpp"

namespace vialto::bench {

/// The window of both programs, in pixels: 540 × 960, or what VIALTO_FIGURES_SIZE says, as "1080x1920", which the
/// programs that this one starts inherit.
glm::ivec2 Window();

/// The wall clock at a measured launch: 5 January 2026, 12:00 UTC.
constexpr int64_t kStartTime = 1'767'614'400;

/// The game's device file for all measurements: the window's size, and a fixed seed and start.
std::string DeviceOverlay(int seed = 1, int64_t start = kStartTime);

/// The bare scene's median frame under today's board, as the board's frames measured it, for the moments of play
/// measured in other processes of the same run to be weighed against; nothing when they run alone.
void ShareBare(double milliseconds);
std::optional<double> SharedBare();

/// The memory of a walk through moments of play, in MB: its peak, and resident, proportional, anonymous and the
/// resident pages of mapped font files at its fullest.
struct WalkMemory {
    std::string walk;
    double peak = 0;
    double resident = 0;
    double proportional = 0;
    double anonymous = 0;
    double fonts = 0;
};
/// Hands a walk's memory to the run that measures it against the bare program's, when there is one.
void ShareMemory(const WalkMemory& memory);

/// Prints one figure: `value` against the bare program's `base`, as a ratio to `bound`.
void Ratio(std::string_view name, double value, double base, double bound, std::string_view detail);

}  // namespace vialto::bench
