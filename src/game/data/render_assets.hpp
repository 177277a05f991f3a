#pragma once

#include <vector>

#include "game/levels/level.hpp"

namespace vialto::game {

struct BallAsset {
    void Add(BallColor color) { keyData.push_back(color); }
    /// The number, from 1, of the sprite that draws `color`. Throws `std::out_of_range` if the skin lacks it.
    int GetSpriteIndex(BallColor color) const;

    int index = 0;
    std::vector<BallColor> keyData;  ///< The colours in the order of their sprites.
};

struct BottleAsset {
    int index = 0;
};

struct BackAsset {
    int index = 0;
};

/// The skins that the board can draw, by the numbers that the shop gives them.
struct RenderAssets {
    std::vector<BallAsset> ballAssets;
    std::vector<BottleAsset> bottleAssets;
    std::vector<BackAsset> backAssets;
};

}  // namespace vialto::game
