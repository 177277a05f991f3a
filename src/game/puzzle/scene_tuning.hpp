#pragma once

#include "game/puzzle/board/board_tuning.hpp"

namespace vialto::game {

/// The values of the scene "Game".
struct SceneTuning {
    /// Reads assets/scenes/game.json. Throws `AssetError` or `JsonError`.
    static SceneTuning Load();

    // From a level's start: until its first tube enters, its HUD shows and its banner comes.
    Seconds enterDelay = 200ms;
    Seconds topEnterDelay = 200ms;
    Seconds bannerEnterDelay = 200ms;
    /// From one tube's entry to the next.
    Seconds bottleEnterDelay = 100ms;

    BoardTuning board;
};
BOOST_DESCRIBE_STRUCT(SceneTuning, (), (enterDelay, topEnterDelay, bannerEnterDelay, bottleEnterDelay, board))

}  // namespace vialto::game
