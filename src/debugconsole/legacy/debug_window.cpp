/*
 * Draws the console as either a small bubble or an open window with tabs, by `_isExpand`.
 * `OnInitialized` starts the scan that makes the panels; until it completes, an open window shows
 * only a waiting or error text. Tabs, folding and `Dispose` all go through `OnSelectedPanel`, so
 * that the panel left is disabled before the next is enabled.
 */
#include "debugconsole/legacy/debug_window.hpp"

#include <fmt/format.h>

#include "base/log.hpp"
#include "debugconsole/debug_injector.hpp"
#include "engine/gui/gui.hpp"

namespace vialto::console {
namespace {

constexpr float kButtonSize = 36;
/// The margin around the bubble's button, by which it is dragged.
constexpr float kOffset = 20;
constexpr Vec2 kShrinkSize{kButtonSize + 2 * kOffset, kButtonSize + 2 * kOffset};
constexpr Vec2 kBubbleHome{0, 76};
constexpr Rect kWaitingRect{{0, 460}, {WindowDelegate::DesignWidth, 520}};

constexpr size_t kMostFixedTabs = 5;
constexpr float kScrollingTabWidth = 90;
constexpr float kMenuBarHeight = 24;
constexpr Color kCaptionColor = Color::Rgb(0x00FF00);
constexpr Color kSelectedTab = Color::Rgb(0x1E8E3E);

}  // namespace

void DebugWindow::OnInitialized() {
    WindowRect = Rect::FromSize(kBubbleHome, kShrinkSize);
    _scan = ScanPanels();
}

Task<> DebugWindow::ScanPanels() {
    _state = InitializeState::Initializing;
    try {
        auto panels = co_await DebugInjector<IDebugPanel>::Discover();
        for (const auto& panel : panels) panel->OnInitialized();
        // Stored only after every panel is initialized, so a failure in one leaves the list as it
        // was and the state at `Error`.
        _debugPanels = std::move(panels);
        // The window may have been opened during the scan, when `OpenDebugPanel` could select
        // nothing; the first tab then stands in for the one asked for.
        if (_isExpand && !_debugPanels.empty()) OnSelectedPanel(_debugPanels.front().get());
        _state = InitializeState::Completed;
    } catch (const std::exception& error) {
        Log::Error(fmt::format("The console's panels could not be set up: {}", error.what()));
        _state = InitializeState::Error;
    }
}

void DebugWindow::Dispose() {
    _scan.Stop();
    // Disables the selected panel before any is destroyed.
    OnSelectedPanel(nullptr);
    for (const auto& panel : _debugPanels) panel->OnDestroy();
    _state = InitializeState::Idle;
}

void DebugWindow::OpenDebugPanel(size_t index) {
    // Only the bubble's corner is remembered; when already open, `WindowRect` is the window's and
    // would spoil the place to fold back to.
    if (!std::exchange(_isExpand, true)) _lastCollapsedLocation = WindowRect.min;
    WindowRect = kWaitingRect;
    // Stays at the waiting size until the scan selects a panel. Past this check `index` must be
    // below the number of panels, or `at` throws.
    if (_state != InitializeState::Completed || _debugPanels.empty()) return;
    OnSelectedPanel(_debugPanels.at(index).get());
    WindowRect = RectForPanel(_selected->Height());
}

void DebugWindow::OpenFps() {
    if (std::exchange(_isExpand, false)) WindowRect = Rect::FromSize(_lastCollapsedLocation, kShrinkSize);
    OnSelectedPanel(nullptr);
}

void DebugWindow::OnSelectedPanel(IDebugPanel* panel) {
    // Choosing the selected tab again also runs `OnDisable` and then `OnEnable` on it.
    if (IDebugPanel* previous = std::exchange(_selected, panel)) previous->OnDisable();
    if (!panel) return;
    panel->OnEnable();
    WindowRect = Rect::FromSize(WindowRect.min, RectForPanel(panel->Height()).Size());
}

std::string DebugWindow::WindowTitle() const {
    return _isExpand ? fmt::format("ZAR[FPS:{}]", _fpsCalculator.FPS()) : "";
}

gui::WindowLook DebugWindow::WindowStyle() const {
    return _isExpand ? WindowDelegate::WindowStyle() : gui::WindowLook{.framed = false};
}

void DebugWindow::OnWindow() {
    if (!_isExpand) return DrawBubble();
    if (_state != InitializeState::Completed) {
        return gui::Label(_state == InitializeState::Error ? "扫描面板出错了，请检查." : "请等待...");
    }
    DrawTabRow();
    // Reads `_selected` after the tabs, so a tab pressed just now shows its panel in this same
    // pass.
    if (_selected) _selected->OnDraw();
}

void DebugWindow::DrawBubble() {
    constexpr float kRateSize = 12;
    constexpr float kCaptionSize = 8;
    gui::MoveTo(Vec2(kOffset));
    const bool pressed = gui::Button("console", std::to_string(_fpsCalculator.FPS()), {Vec2(kButtonSize), kRateSize});
    gui::MoveTo({0, kOffset});
    gui::Label("FPS", {kCaptionSize, kCaptionColor, Align::Center});
    if (pressed) OpenDebugPanel(0);
}

void DebugWindow::DrawTabRow() {
    // Five panels share the width; a sixth makes every tab 90 wide in a row that scrolls.
    if (_debugPanels.size() <= kMostFixedTabs) return DrawTabs(gui::SharedWidth(_debugPanels.size()));
    gui::ScrollArea("tabs", _menuScrolled, {.height = kMenuBarHeight, .sideways = true},
                    [this](Vec2) { DrawTabs(kScrollingTabWidth); });
}

void DebugWindow::DrawTabs(float width) {
    for (const auto& panel : _debugPanels) {
        if (panel != _debugPanels.front()) gui::SameLine();
        const gui::ButtonLook look{.size = {width, kMenuBarHeight},
                                   .tint = panel.get() == _selected ? kSelectedTab : Color::Black()};
        if (gui::Button(panel->Title(), panel->Title(), look)) OnSelectedPanel(panel.get());
    }
}

void DebugWindow::OnPostLayoutWindow() {
    if (_isExpand && ButtonBelow("返回")) OpenFps();
}

}  // namespace vialto::console
