#pragma once

namespace vialto::app {

inline constexpr char kFirstScene[] = "Start";

/// Tells the engine how to build every scene and every prefab.
void RegisterContent();

}  // namespace vialto::app
