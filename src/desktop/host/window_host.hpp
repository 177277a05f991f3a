#pragma once

#include <memory>
#include <string>

#include "base/clock.hpp"
#include "base/geometry.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/render/renderer.hpp"

struct SDL_Window;
struct SDL_WindowEvent;
union SDL_Event;

namespace vialto::desktop {

class Phone;

/// The connection to the desktop's display, which shows nothing yet.
class Display {
public:
    /// Throws `LaunchError` if there is no display.
    Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    /// Shows why the game won't start in a box of its own, and waits until the user closes it: a game started from a
    /// launcher has no standard error that anyone reads.
    void Refuse(const std::string& reason) const;
};

/// The game in a window, with the life cycle of a phone: minimising pauses it, and closing pauses and then quits it.
class WindowHost {
public:
    /// Opens the window and sets the engine's screen. Throws `LaunchError`.
    WindowHost(const Display& display, Phone& phone);

    /// Runs the started game until the window is closed or a signal arrives, and quits it.
    void Run();

private:
    void Handle(const SDL_Event& event);
    void HandleWindow(const SDL_WindowEvent& event);
    void FollowSize();
    void WaitForNextFrame();
    Vec2 ToScreen(int x, int y) const;

    Phone& _phone;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    Renderer _renderer;
    AudioDevice _audio;
    Seconds _frameDue{};
};

}  // namespace vialto::desktop
