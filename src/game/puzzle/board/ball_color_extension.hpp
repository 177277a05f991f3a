#pragma once

#include "base/color.hpp"
#include "game/levels/level.hpp"

namespace vialto::game::BallColorExtension {

/// The pale shade that effects take; white for `Gray` and for what is no colour.
Color ColorToColor(BallColor ballColor);

inline BallData ColorToData(BallColor ballColor) {
    return {ballColor};
}

/// The colour of a skin's sprite, numbered from 1 along the rainbow; `Empty` for any other number.
BallColor AssetIndexToColor(int index);

}  // namespace vialto::game::BallColorExtension
