/*
 * Answers questions about the window and its renderer by looking the window up from an id at each
 * call, with a fallback when it finds none. UseWindow must have stored the id before a window can
 * be reached. The quality level is a plain number that works without a window.
 */
#include "engine/render/graphics.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "engine/render/raster_cache.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/frame_loop.hpp"

namespace vialto {
namespace {

constexpr std::array kQualityNames{"Fast", "Smooth"};
constexpr int kHighestQuality = kQualityNames.size() - 1;

constinit int qualityLevel = kHighestQuality;
/// An id, unlike a pointer, may outlast its window.
constinit Uint32 windowId = 0;

SDL_Window* Window() {
    return windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
}

}  // namespace

Graphics::Resolution Graphics::CurrentResolution() {
    SDL_DisplayMode mode{};
    if (Window() && SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(Window()), &mode) == 0) {
        return {{mode.w, mode.h}, mode.refresh_rate};
    }
    return {Screen::Size(), FrameLoop::TargetFrameRate()};
}

std::string Graphics::Api() {
    SDL_RendererInfo info{};
    return Window() && SDL_GetRendererInfo(SDL_GetRenderer(Window()), &info) == 0 ? info.name : "software";
}

bool Graphics::IsFullScreen() {
    // SDL's desktop full screen includes this bit, so the test holds for both kinds of full
    // screen.
    return Window() && (SDL_GetWindowFlags(Window()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Graphics::SetFullScreen(bool fullScreen) {
    if (Window()) SDL_SetWindowFullscreen(Window(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

std::vector<std::string> Graphics::QualityNames() {
    return {kQualityNames.begin(), kQualityNames.end()};
}

int Graphics::QualityLevel() {
    return qualityLevel;
}

void Graphics::SetQualityLevel(int level) {
    // With two names the range is 0 to 1, so 7 becomes 1 and -3 becomes 0.
    qualityLevel = std::clamp(level, 0, kHighestQuality);
}

void Graphics::UnloadUnusedAssets() {
    RasterCache::DropAll();
}

void Graphics::UseWindow(SDL_Window& window) {
    windowId = SDL_GetWindowID(&window);
}

}  // namespace vialto
