#pragma once

#include "base/event.hpp"
#include "base/geometry.hpp"

namespace vialto {

/// The size that art and layouts are drawn for.
inline constexpr Vec2 kDesignSize{1080.0f, 1920.0f};

/// What the game draws on. Screen pixels count from the bottom left corner, y up.
struct ScreenMetrics {
    Vec2 size = kDesignSize;
    /// The part that no notch or system bar covers.
    Rect safeArea{{0.0f, 0.0f}, kDesignSize};
    float dpi = 420.0f;
};

/// The current screen, as the host last reported it.
class Screen {
public:
    static Vec2 Size();
    static Rect SafeArea();
    static float Dpi();

    /// Screen pixels per design pixel when the whole design size fits on the screen.
    static float DesignScale();

    /// For the host, at start-up and on every resize.
    static void Set(const ScreenMetrics& metrics);

    /// Raised by `Set`.
    static Event<>& Changed();
};

}  // namespace vialto
