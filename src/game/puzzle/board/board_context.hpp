#pragma once

#include "base/event.hpp"
#include "game/levels/level.hpp"
#include "game/puzzle/board/board_tuning.hpp"

namespace vialto::game {

/// What the tubes and balls of a board share: all that they know of the game around them.
struct BoardContext {
    BoardTuning tuning;
    /// The balls of a colour in this level.
    int maxSize = NormalLevel::kDefaultHeight;
    bool isHideLevel = false;

    /// A tube has begun (true) or ended (false) an animation.
    Event<bool> OnBusyEvent;
    Event<> OnTubeCompletedEvent;
};

}  // namespace vialto::game
