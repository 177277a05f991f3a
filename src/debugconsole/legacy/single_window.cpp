/*
 * Fits a panel into a window and passes the life cycle on to it, with disabling and destroying in
 * the reverse order of setup.
 */
#include "debugconsole/legacy/single_window.hpp"

#include "debugconsole/legacy/obsolete_debug_box.hpp"

namespace vialto::console {

// `_panel` is declared before `_title`, so the title is read from the member after the move.
SingleWindow::SingleWindow(std::shared_ptr<IDebugPanel> panel) : _panel(std::move(panel)), _title(_panel->Title()) {}

const std::type_info& SingleWindow::PanelType() const {
    const IDebugPanel& panel = *_panel;
    return typeid(panel);
}

void SingleWindow::OnInitialized() {
    WindowRect = RectForPanel(_panel->Height());
    _panel->OnInitialized();
    _panel->OnEnable();
}

void SingleWindow::Dispose() {
    _panel->OnDisable();
    _panel->OnDestroy();
}

void SingleWindow::OnPostLayoutWindow() {
    if (ButtonBelow("关闭")) ObsoleteDebugBox::Get()->DestroyWindow(this);
}

}  // namespace vialto::console
