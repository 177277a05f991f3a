#pragma once

#include "base/geometry.hpp"
#include "base/json.hpp"

namespace vialto::drive {

/// What a player can see and press now. Besides the board and the panels: "leaving" names every panel on its way out,
/// which takes no taps, whether still stacked or not; "arriving" names the panels that are loading or not yet shown,
/// and "board" while a level makes its entrance; "covers" holds "transfer", "ad_loading" and "fullscreen_ad" while the
/// cover behind which screens change, the overlay that waits for an ad, or the ad lies over the game; "mode" is the
/// level's, "Classic" or "Special"; "height" is that of the level's tubes, which an extra tube may lack; a tube whose
/// top ball is lifted has "lifted".
Json Report();

/// Between the driver's points, which count from the top, and the engine's, which count from the bottom.
Vec2 Flipped(Vec2 point);

}  // namespace vialto::drive
