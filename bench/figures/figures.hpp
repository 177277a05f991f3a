#pragma once

#include <string>
#include <string_view>

#include "base/geometry.hpp"

namespace vialto::bench {

/// The window of both programs, in pixels.
constexpr glm::ivec2 kWindow{540, 960};

/// The game's device file for all measurements: the window's size, and a fixed seed and start.
std::string DeviceOverlay(int seed = 1);

/// Prints one figure: `value` against the bare program's `base`, as a ratio to `bound`.
void Ratio(std::string_view name, double value, double base, double bound, std::string_view detail);

}  // namespace vialto::bench
