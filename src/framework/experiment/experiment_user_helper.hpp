#pragma once

#include "base/task.hpp"

namespace vialto::nimbra {

/// What kind of player this is. Both answers are false until `Install` has completed.
class ExperimentUserHelper {
public:
    /// Waits for analytics, then classifies the player.
    static Task<> Install();

    /// This version is the first that the player installed, by the package's own record and by the analytics profile.
    static bool NewUser();
    /// A new user who is also still on the very build of the first open.
    static bool NewInstallUser();
};

}  // namespace vialto::nimbra
