#pragma once

#include "game/shell/level_handler.hpp"

namespace vialto::game {

/// Offers the skin that a classic level unlocks, when the player first reaches it. At most one skin is offered, tubes
/// before themes before balls, and the level waits for the answer.
class ShopItemArriver final : public ILevelArriver {
public:
    void OnLevelArrived(int level) override;
};

}  // namespace vialto::game
