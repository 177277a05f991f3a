#pragma once

#include <string>
#include <vector>

#include "base/geometry.hpp"

struct SDL_Window;

namespace vialto {

/// The window and the graphics device, as far as a developer may want to see or switch them. Main thread only.
class Graphics {
public:
    struct Resolution {
        Vec2 size;
        int refreshRate = 0;
    };

    /// The mode of the display that the window is on; without a window, the screen's size at the target frame rate.
    static Resolution CurrentResolution();
    /// What draws the frames, such as "opengl" or "software".
    static std::string Api();

    /// Never true without a window.
    static bool IsFullScreen();
    static void SetFullScreen(bool fullScreen);

    /// The quality levels, lowest first. They differ in how pictures that are turned or scaled are filtered.
    static std::vector<std::string> QualityNames();
    /// At first the highest.
    static int QualityLevel();
    /// A level beyond either end means that end.
    static void SetQualityLevel(int level);
    static bool FiltersTextures() { return QualityLevel() > 0; }

    /// Frees the rasters of all sprites. Those that are still shown come back with the next frame.
    static void UnloadUnusedAssets();

    /// For `Renderer`.
    static void UseWindow(SDL_Window& window);
};

}  // namespace vialto
