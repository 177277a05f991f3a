/*
 * Opens the window that stands for the phone's screen and runs the main loop. Each turn hands
 * SDL's events to the input and the life cycle, follows the window's size, polls the device file
 * when due, steps the game, and draws unless minimised. SDL must be started before the window and
 * stopped after it, so a `Display` has to exist first and outlive the `WindowHost`. A quit request
 * or signal ends the loop.
 */
#include "desktop/host/window_host.hpp"

#include <SDL.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <utility>

#include "desktop/host/device_setup.hpp"
#include "desktop/host/quit_signals.hpp"
#include "desktop/launch_error.hpp"
#include "desktop/phone.hpp"
#include "engine/assets/assets.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/svg.hpp"
#include "engine/scene/frame_loop.hpp"

namespace vialto::desktop {
namespace {

/// Of the desktop's free area; the rest is for the title bar and a margin.
constexpr float kUsableShare = 0.9f;
constexpr glm::ivec2 kSmallestWindow{180, 320};
constexpr int kIconSize = 128;
constexpr Seconds kDevicePollInterval = 500ms;
constexpr int kMinimisedFrameMilliseconds = 100;
/// Set, it has the first frame on screen announced on standard error: benchmarks time the launch by it.
constexpr char kFirstFrameMark[] = "VIALTO_MARK_FIRST_FRAME";
constexpr char kRefusalTitle[] = "Vialto cannot start";

// Keys that type no character of their own; typed characters arrive as `SDL_TEXTINPUT`.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},     {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},      {SDLK_ESCAPE, Key::Escape},     {SDLK_TAB, Key::Tab},
    {SDLK_LEFT, Key::Left},           {SDLK_RIGHT, Key::Right},       {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},           {SDLK_HOME, Key::Home},         {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},       {SDLK_PAGEDOWN, Key::PageDown},
};

// A variable that is set but empty counts as unset.
bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

Vec2 FirstSize(const DeviceFile& device) {
    const Vec2 wanted = ScreenSizeOf(device).value_or(kDesignSize);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return wanted;
    const Vec2 room(usable.w, usable.h);
    if (wanted.x <= room.x && wanted.y <= room.y) return wanted;
    // One factor for both sides keeps the shape. For 1080 x 1920 in a free area of 1920 x 1000 it
    // is 1000 / 1920 * 0.9 = 0.46875, which gives 506 x 900.
    return glm::round(wanted * std::min(room.x / wanted.x, room.y / wanted.y) * kUsableShare);
}

void SetIcon(SDL_Window* window) {
    const std::string svg = Assets::ReadText("art/app_icon.svg");
    // The sprite is made only to learn the drawing's own size, from which the scale to the icon's
    // 128 pixels follows.
    const Vec2 designSize = Sprite("app_icon", svg).Size();
    Bitmap icon = RasteriseSvg(svg, designSize, glm::ivec2(kIconSize), Vec2(kIconSize) / designSize);
    // The surface borrows the bitmap's pixels, so `icon` must outlive it; SDL copies them when the
    // icon is set.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), kIconSize, kIconSize, 0, kIconSize * sizeof(uint32_t),
                                           SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    SDL_SetWindowIcon(window, surface.get());
}

SDL_Window* OpenWindow(const DeviceFile& device) {
    const glm::ivec2 size(FirstSize(device));
    // Created hidden, so that the player sees nothing until the constructor has settled the
    // renderer and the icon.
    SDL_Window* window = SDL_CreateWindow("Vialto", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) throw LaunchError(fmt::format("Cannot open a window: {}", SDL_GetError()));
    // SDL enlarges a window that is below its minimum, so the minimum must not exceed the first
    // size: a window of 150 x 800 gets 150 x 320.
    SDL_SetWindowMinimumSize(window, std::min(size.x, kSmallestWindow.x), std::min(size.y, kSmallestWindow.y));
    return window;
}

/// Mesa's GL driver (swrast_dri.so under Xvfb) is unloaded with the display, before the leak checker looks, and the
/// objects that its globals held are then reported as leaks of an unknown library. Kept to the end, they are reachable.
void KeepGraphicsDriverForTheLeakChecker() {
#if __has_feature(address_sanitizer)
    dl_iterate_phdr(
        [](dl_phdr_info* module, size_t /*size*/, void* /*data*/) {
            if (std::string_view(module->dlpi_name).ends_with("_dri.so")) {
                // `RTLD_NOLOAD` loads nothing; it serves to put `RTLD_NODELETE` on the module that
                // is already there.
                dlopen(module->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            // Anything but 0 would end the walk through the modules.
            return 0;
        },
        nullptr);
#endif
}

void FeedKey(const SDL_Keysym& key) {
    if (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) Input::FeedKey(Key::Paste);
    for (const auto& [code, meaning] : kKeys) {
        if (code == key.sym) Input::FeedKey(meaning);
    }
}

}  // namespace

Display::Display() {
    // Left to itself, SDL falls back on a driver that shows nothing. SDL_VIDEODRIVER still overrules this.
    const bool wayland = IsSet("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "x11,wayland" : "x11");
    // The hints must be set before `SDL_Init`, which reads some of them. This one keeps SDL from
    // catching SIGINT and SIGTERM itself, which are left to `WatchQuitSignals`.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The click that brings the window to the front also reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw LaunchError(fmt::format("No display to open a window on ({}); vialto-drive needs none", SDL_GetError()));
    }
}

Display::~Display() {
    SDL_Quit();
}

void Display::Refuse(const std::string& reason) const {
    // Standard error has said it already, so a box that fails to show loses nothing.
    (void)SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kRefusalTitle, reason.c_str(), nullptr);
}

WindowHost::WindowHost(const Display& /*display*/, Phone& phone)
    : _phone(phone), _window(OpenWindow(phone.device), SDL_DestroyWindow), _renderer(*_window) {
    // Only now, because choosing a renderer may make the window anew.
    SetIcon(_window.get());
    SDL_ShowWindow(_window.get());
    KeepGraphicsDriverForTheLeakChecker();
    // Uses the renderer's pixels, as on a dense display the window's own size is a smaller number.
    SetScreen(_phone.device, _renderer.OutputSize());
}

void WindowHost::Run() {
    _phone.lifeCycle.SetWindowFocused(true);
    Seconds devicePolled{};
    bool shown = false;
    while (!FrameLoop::IsQuitRequested() && !QuitSignalArrived()) {
        // Empties the queue, so that the step below sees all input that has arrived so far.
        for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
        // Before the step, so that the game lays itself out for the size at which it is then
        // drawn.
        FollowSize();
        if (Clock::RealTime() - devicePolled >= kDevicePollInterval) {
            devicePolled = Clock::RealTime();
            _phone.device.Poll();
        }
        FrameLoop::Step();
        if (!_phone.lifeCycle.IsMinimised()) {
            _renderer.DrawFrame();
            // `exchange` comes first, so the variable is looked up for the first drawn frame and
            // not again.
            if (!std::exchange(shown, true) && IsSet(kFirstFrameMark)) std::fputs("first frame\n", stderr);
        }
        WaitForNextFrame();
    }
    // Hidden first, so that no frozen window stays on screen while `Quit` does its work.
    SDL_HideWindow(_window.get());
    _phone.lifeCycle.Quit();
}

void WindowHost::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return FrameLoop::RequestQuit();
        case SDL_WINDOWEVENT:
            return HandleWindow(event.window);
        case SDL_MOUSEMOTION:
            return Input::FeedPointerMove(ToScreen(event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                Input::FeedPointerDown(ToScreen(event.button.x, event.button.y));
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) Input::FeedPointerUp(ToScreen(event.button.x, event.button.y));
            return;
        case SDL_MOUSEWHEEL:
            return Input::FeedWheel({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN:
        // Touch events give just the number of fingers. By default SDL also reports a touch as
        // mouse events, and those move the pointer.
        case SDL_FINGERUP:
            return Input::FeedTouchCount(SDL_GetNumTouchFingers(event.tfinger.touchId));
        case SDL_KEYDOWN:
            return FeedKey(event.key.keysym);
        case SDL_TEXTINPUT:
            return Input::FeedText(event.text.text);
        default:
            return;
    }
}

void WindowHost::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return _phone.lifeCycle.SetWindowFocused(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // The flags say how it is now; the event may be an old one.
            return _phone.lifeCycle.SetMinimised(
                (SDL_GetWindowFlags(_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0);
        default:
            return;
    }
}

void WindowHost::FollowSize() {
    const Vec2 size = _renderer.OutputSize();
    // A size with an empty side keeps the last screen; `SetScreen` would make a density of 0 from
    // it.
    if (size != Screen::Size() && size.x > 0 && size.y > 0) SetScreen(_phone.device, size);
}

void WindowHost::WaitForNextFrame() {
    if (_phone.lifeCycle.IsMinimised()) {
        // With a null event SDL leaves what arrives in the queue, so `Run` still handles it, and a
        // restored window wakes the loop at once.
        SDL_WaitEventTimeout(nullptr, kMinimisedFrameMilliseconds);
        return;
    }
    // Where drawing already waits for a display of this rate, the frame is due by now.
    const Seconds now = Clock::RealTime();
    // Counting from the last due time keeps small delays from adding up, and the outer `max` drops
    // a backlog after a slow frame. At 60 frames a second, a frame due at 1.000 s makes the next
    // due at 1.017 s: done at 1.010 it sleeps 7 ms, done at 1.050 not at all. The inner `max`
    // prevents a division by zero.
    _frameDue = std::max(_frameDue + Seconds(1.0 / std::max(FrameLoop::TargetFrameRate(), 1)), now);
    std::this_thread::sleep_for(_frameDue - now);
}

Vec2 WindowHost::ToScreen(int x, int y) const {
    glm::ivec2 window;
    SDL_GetWindowSize(_window.get(), &window.x, &window.y);
    // SDL counts y downwards in window units, the screen upwards in pixels. In a window of 400 x
    // 800 with a screen of 800 x 1600, (100, 200) becomes (100, 600) and then (200, 1200). The
    // `max` guards against a window without extent.
    return Vec2(x, window.y - y) * Screen::Size() / Vec2(glm::max(window, 1));
}

}  // namespace vialto::desktop
