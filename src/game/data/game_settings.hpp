#pragma once

#include "engine/render/drawable.hpp"

namespace vialto::game {

/// The board's drawing layers, and two flags that last for the launch. Main thread only.
struct GameSettings {
    // Back to front.
    static constexpr SortingLayer BackgroundSortingLayer = SortingLayer::Background;
    static constexpr SortingLayer BackSortingLayer = SortingLayer::Default;
    static constexpr SortingLayer EntitySortingLayer = SortingLayer::Entity;
    static constexpr SortingLayer ForegroundSortingLayer = SortingLayer::Effect;

    /// Set by start-up and cleared by the puzzle, which reports the launch's first level as "initialization".
    static inline bool InitializationSign = false;
    /// An ad has the screen, so a pause is not the player leaving.
    static inline bool IsAdPause = false;
};

}  // namespace vialto::game
