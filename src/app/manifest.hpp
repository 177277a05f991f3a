// What runs at the three load hooks, before the first scene.
#pragma once

#include "framework/runtime/auto_registry_compat.hpp"

namespace vialto::app {

struct Manifest {
    /// The first hook: registers the shipped settings, then the packages, which read them as they are constructed.
    static void Boost();
};

struct Launcher {
    /// The second hook: starts the packages in the order they were registered.
    static void StartApplication();
};

/// The game's own start-up work.
struct AutoRegistry {
    static constexpr nimbra::LoadType kBoundToEngine[] = {nimbra::LoadType::BeforeSceneLoad};

    /// The third hook.
    static void InitializedWhenBeforeSceneLoad();
};

}  // namespace vialto::app
