#pragma once

#include "base/geometry.hpp"
#include "base/json.hpp"

namespace vialto::drive {

/// What a player can see and press now.
Json Report();

/// Between the driver's points, which count from the top, and the engine's, which count from the bottom.
Vec2 Flipped(Vec2 point);

}  // namespace vialto::drive
