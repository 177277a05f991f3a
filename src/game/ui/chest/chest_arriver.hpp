#pragma once

#include "game/shell/level_handler.hpp"

namespace vialto::game {

/// Offers again, at a level's start, a chest that a win filled and that an earlier run closed before it was claimed.
/// The level waits until it is claimed.
class ChestArriver final : public ILevelArriver {
public:
    void OnLevelArrived(int level) override;
};

}  // namespace vialto::game
