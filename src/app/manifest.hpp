#pragma once

namespace vialto::app {

// The framework's packages, and what happens to them at the engine's three load hooks.

/// Registers the shipped settings and the packages.
void AfterAssembliesLoaded();
/// Initializes the packages, in the order they were registered.
void BeforeSplashScreen();
/// Starts what the game itself needs before its first scene.
void BeforeSceneLoad();

}  // namespace vialto::app
