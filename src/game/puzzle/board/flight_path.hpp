#pragma once

#include <vector>

#include "base/geometry.hpp"
#include "game/puzzle/board/board_tuning.hpp"

namespace vialto::game {

/// The curve from the hover point `start` of one tube to the hover point `end` of another, without `start` itself.
std::vector<Vec2> FlightCurve(Vec2 start, Vec2 end, const FlightTuning& tuning);

}  // namespace vialto::game
