#pragma once

#include "base/geometry.hpp"
#include "base/json.hpp"

namespace vialto::drive {

/// What a player can see and press now. Besides the board and the panels: "leaving" names the stacked panels that
/// are on their way out and take no taps; "covers" holds "ad_loading" and "fullscreen_ad" while either lies over the
/// game; "mode" is the level's, "Classic" or "Special".
Json Report();

/// Between the driver's points, which count from the top, and the engine's, which count from the bottom.
Vec2 Flipped(Vec2 point);

}  // namespace vialto::drive
