#pragma once

#include <string>

#include "base/geometry.hpp"

namespace vialto::gui {
struct WindowLook;
}

namespace vialto::console {

/// A window of the immediate-mode console. Lengths are units of its design canvas, and y points down.
class WindowDelegate {
public:
    static constexpr float DesignWidth = 480;
    static constexpr float DesignHeight = 960;

    virtual ~WindowDelegate() = default;

    virtual int WindowId() const = 0;
    virtual std::string WindowTitle() const = 0;
    /// Whether the console takes every touch, wherever that lands.
    virtual bool InterceptTouchEvent() const { return true; }

    /// When it has been added to the console, and when it is removed.
    virtual void OnInitialized() {}
    virtual void Dispose() {}
    /// Once a frame, before any window is drawn.
    virtual void DoFrame() {}
    /// Draws it, in every GUI pass.
    virtual void LayoutWindow();

    /// A drag moves it.
    Rect WindowRect;

protected:
    virtual gui::WindowLook WindowStyle() const;
    virtual void OnWindow() {}
    /// Draws outside the window.
    virtual void OnPostLayoutWindow() {}

    /// Where a window with a panel of that height is when it is centred.
    static Rect RectForPanel(int panelHeight);
    /// Whether the button below the window was pressed.
    bool ButtonBelow(const std::string& caption) const;
};

}  // namespace vialto::console
