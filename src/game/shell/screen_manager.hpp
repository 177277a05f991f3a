#pragma once

namespace vialto::game {

/// In pixels.
struct Dimensions {
    float ScreenRatio() const { return ScreenWidth / ScreenHeight; }

    float ScreenWidth = 0;
    float ScreenHeight = 0;
    float PlaygroundWidth = 0;
    float PlaygroundHeight = 0;
    float PlaygroundSpecialHeight = 0;
};

/// The measures of the screen and of the board's playground. They follow the window when it is resized.
class ScreenManager {
public:
    static constexpr float kPixelsPerUnit = 100;
    static constexpr Dimensions DesignDimensions{1080, 1920, 1080, 1256, 1437};

    static Dimensions ActualDimensions();
    static float DesignRatio() { return DesignDimensions.ScreenRatio(); }
    static float ActualRatio() { return ActualDimensions().ScreenRatio(); }
    static bool IsTablet();
    /// Half the height, in world units, of a view that shows the design width across.
    static float CameraSize();

    // In world units, and the same on every screen.
    static float PlaygroundWidth() { return DesignDimensions.PlaygroundWidth / kPixelsPerUnit; }
    static float PlaygroundHeight() { return DesignDimensions.PlaygroundHeight / kPixelsPerUnit; }
    static float SpecialHeight() { return DesignDimensions.PlaygroundSpecialHeight / kPixelsPerUnit; }
    /// For a special board of more than 8 tubes.
    static float Special84Width() { return (DesignDimensions.PlaygroundWidth - 124) / kPixelsPerUnit; }
    /// For a special board whose scale is 0.65 or less.
    static float Special65Width() { return (DesignDimensions.PlaygroundWidth - 222) / kPixelsPerUnit; }

    // To canvas units: from density-independent points, and from screen pixels.
    static float Dp2CanvasDimension(float dp);
    static float Dp2Px(float px);
    static float GetBannerHeight();

    static void LogMetrics();
};

}  // namespace vialto::game
