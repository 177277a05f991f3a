#pragma once

#include <string>

#include "game/levels/level.hpp"

namespace vialto::game {

/// What reports say about the level on the board. The puzzle keeps it up to date, so that the economy, the ads and the
/// screens needn't know the puzzle. Main thread only.
class LevelInPlay {
public:
    /// Whenever the puzzle builds a level, and when it is torn down.
    static void Enter(game::LevelMode mode, int levelNumber);
    static void Leave();
    static bool IsEntered();

    /// The level's number; outside a level, that of the highest unlocked normal one.
    static int LevelIndex();
    /// `Classic` outside a level.
    static game::LevelMode LevelMode();
    /// How many different levels the player has reached.
    static int RankLid();
};

namespace GameControllerExtension {

/// 0 for classic, 1 for special, else -1.
int ToActivityID(LevelMode mode);
/// "classic", "special" or "unknown".
std::string ToActivityName(LevelMode mode);

}  // namespace GameControllerExtension
}  // namespace vialto::game
