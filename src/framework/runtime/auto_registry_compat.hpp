#pragma once

#include <algorithm>

namespace vialto::nimbra {

/// The three load hooks.
enum class LoadType { AfterAssembliesLoaded, BeforeSplashScreen, BeforeSceneLoad };

/// Lets the game's start-up registry join the framework's load hooks by naming a static function "InitializedWhen" and
/// the load type. Those that it binds to the engine itself it lists in `kBoundToEngine`, so that none runs twice.
template <class Registry>
struct AutoRegistryCompat {
    static void CallWithLoadType(LoadType type) {
        if constexpr (requires { Registry::kBoundToEngine; }) {
            if (std::ranges::count(Registry::kBoundToEngine, type) > 0) return;
        }
        if constexpr (requires { Registry::InitializedWhenAfterAssembliesLoaded(); }) {
            if (type == LoadType::AfterAssembliesLoaded) Registry::InitializedWhenAfterAssembliesLoaded();
        }
        if constexpr (requires { Registry::InitializedWhenBeforeSplashScreen(); }) {
            if (type == LoadType::BeforeSplashScreen) Registry::InitializedWhenBeforeSplashScreen();
        }
        if constexpr (requires { Registry::InitializedWhenBeforeSceneLoad(); }) {
            if (type == LoadType::BeforeSceneLoad) Registry::InitializedWhenBeforeSceneLoad();
        }
    }
};

}  // namespace vialto::nimbra
