#pragma once

#include <memory>
#include <vector>

#include "base/task.hpp"
#include "debugconsole/fps_calculator.hpp"
#include "debugconsole/panel.hpp"
#include "debugconsole/retained/debug_bridge.hpp"
#include "debugconsole/retained/tab_group.hpp"

namespace vialto::console {

/// The bubble: it shows the frame rate, can be dragged, and opens into a window with a tab for each registered panel.
class DebugController final : public DebugBridge {
public:
    DebugController();

    /// Folds the window back into the bubble.
    void ShrinkPanel();
    /// Puts the bubble `position` (y up) away from its usual place.
    void UpdateShrinkPosition(Vec2 position);

private:
    struct Page {
        std::shared_ptr<IUIDebugPanel> panel;
        Handle<SceneObject> area;
    };

    void OnInitialize() override;
    void OnFrame() override;
    void OnTeardown() override;

    void PlaceWindow();
    void CreateBubble();
    void MoveBubble(Vec2 anchoredPosition);
    void ExpandPanel();
    Task<> LoadPanels();
    void SwitchPage(std::optional<size_t> from, size_t to);

    FPSCalculator _fpsCalculator;
    Handle<UiRect> _shrink;
    Handle<Label> _fpsLabel;
    WindowLayout _window;
    Handle<SceneObject> _topBar;
    TabGroup _tabs;
    std::vector<Page> _pages;
    bool _hasEntered = false;
};

}  // namespace vialto::console
