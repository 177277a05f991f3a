#pragma once

#include <optional>

#include "game/levels/level.hpp"
#include "game/levels/level_assets.hpp"

namespace vialto::game {

/// The level catalog and the player's place in it. Indexes count from 0, level numbers from 1. Main thread only.
class LevelSettings {
public:
    /// Once a launch. Also takes the progress from the profile.
    static void LoadLevelAssets(LevelAssets levelAssets);

    static int NormalLevelCount();
    static int SpecialLevelCount();

    /// The index of the highest unlocked normal level. Setting it stores it.
    static int MaxNormalLevel();
    static void SetMaxNormalLevel(int index);

    /// The indexes of the levels in play.
    static int CurrentNormalLevel();
    static void SetCurrentNormalLevel(int index);
    static int CurrentSpecialLevel();
    static void SetCurrentSpecialLevel(int index);

    /// The level to play: the authored one, or what the level experiment or the player's difficulty group puts in its
    /// place; past the list's end a generated one. Asking runs the difficulty grouping, and makes the answer the level
    /// that analytics describe.
    static NormalLevel GetNormalLevel(int index);
    static NormalLevel CurrentNormalLevelData() { return GetNormalLevel(CurrentNormalLevel()); }

    /// One of the authored levels 1001 to 2000 with its colours shuffled: the same for an index on every device.
    /// Throws `std::out_of_range` if the list is too short.
    static NormalLevel RandomNormalLevel(int index);

    /// Nothing past the list's end; otherwise also the level that analytics describe.
    static std::optional<NormalLevel> GetSpecialLevel(int index);
    static std::optional<NormalLevel> CurrentSpecialLevelData() { return GetSpecialLevel(CurrentSpecialLevel()); }

    /// Whether the current level of `mode` has never been reached before.
    static bool CheckFirstArrive(LevelMode mode);
    static void UpdateFirstArrive(LevelMode mode, int levelNumber);

    /// After a win: unlocks the next level if the current one is the highest.
    static void TryAddMaxNormalLevel();
    /// After a win: whether the current normal level opens a special one, which then becomes the current special level.
    static bool CheckSpecialLevel();

    // For the debug overlay.

    static void ToLast();
    static void DebugToNormalLevel(int index);
    /// Also moves the progress to the normal level that opens it.
    static void DebugToSpecialLevel(int index);
};

}  // namespace vialto::game
