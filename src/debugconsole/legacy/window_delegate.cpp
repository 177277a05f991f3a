/*
 * Gives windows their common frame, background and placement on the design canvas.
 */
#include "debugconsole/legacy/window_delegate.hpp"

#include "engine/gui/gui.hpp"

namespace vialto::console {
namespace {

/// What a window needs beside its panel.
constexpr float kFrameHeight = 65;
constexpr Color kBackground = Color::Rgb(0x1E2230);
constexpr Vec2 kButtonBelowOffset{210, 5};
constexpr Vec2 kButtonBelowSize{100, 30};

}  // namespace

void WindowDelegate::LayoutWindow() {
    gui::Window(WindowId(), WindowRect, WindowTitle(), WindowStyle(), [this] { OnWindow(); });
    OnPostLayoutWindow();
}

gui::WindowLook WindowDelegate::WindowStyle() const {
    return {.background = kBackground};
}

// A panel height of 560 gives a window 625 high whose top is at (960 - 625) / 2 = 167.5. It takes
// the full canvas width.
Rect WindowDelegate::RectForPanel(int panelHeight) {
    const float height = static_cast<float>(panelHeight) + kFrameHeight;
    return Rect::FromSize({0, (DesignHeight - height) / 2}, {DesignWidth, height});
}

// Worked out from the current `WindowRect`, so the button follows a window that is dragged.
bool WindowDelegate::ButtonBelow(const std::string& caption) const {
    const Vec2 corner = Vec2(WindowRect.min.x, WindowRect.max.y) + kButtonBelowOffset;
    return gui::FloatingButton(WindowId(), caption, Rect::FromSize(corner, kButtonBelowSize));
}

}  // namespace vialto::console
