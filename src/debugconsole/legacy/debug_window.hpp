#pragma once

#include <memory>
#include <vector>

#include "base/mortal.hpp"
#include "base/task.hpp"
#include "debugconsole/fps_calculator.hpp"
#include "debugconsole/legacy/window_delegate.hpp"
#include "debugconsole/panel.hpp"

namespace vialto::console {

/// How far a list of panels has loaded.
enum class InitializeState { Idle, Initializing, Completed, Error };

/// The immediate-mode console's bubble, which shows the frame rate and opens into a tab for each registered panel.
class DebugWindow final : public WindowDelegate, public Mortal {
public:
    InitializeState State() const { return _state; }

    /// Opens the window at that tab.
    void OpenDebugPanel(size_t index);
    /// Folds it back into the bubble, where that was.
    void OpenFps();

    int WindowId() const override { return 666; }
    std::string WindowTitle() const override;
    bool InterceptTouchEvent() const override { return _selected && _selected->InterceptTouchEvent(); }
    void OnInitialized() override;
    void Dispose() override;
    void DoFrame() override { _fpsCalculator.UpdateEvent(); }

private:
    gui::WindowLook WindowStyle() const override;
    void OnWindow() override;
    void OnPostLayoutWindow() override;

    Task<> ScanPanels();
    /// Null selects none. The window takes the panel's height and keeps its corner.
    void OnSelectedPanel(IDebugPanel* panel);
    void DrawBubble();
    void DrawTabRow();
    void DrawTabs(float width);

    InitializeState _state = InitializeState::Idle;
    Task<> _scan;
    std::vector<std::shared_ptr<IDebugPanel>> _debugPanels;
    IDebugPanel* _selected = nullptr;
    FPSCalculator _fpsCalculator;
    bool _isExpand = false;
    Vec2 _lastCollapsedLocation{0, 0};
    Vec2 _menuScrolled{0, 0};
};

}  // namespace vialto::console
