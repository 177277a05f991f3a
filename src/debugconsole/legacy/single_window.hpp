#pragma once

#include <memory>
#include <typeinfo>

#include "debugconsole/legacy/window_delegate.hpp"
#include "debugconsole/panel.hpp"

namespace vialto::console {

/// One panel in a window of its own, with a button below it that closes it.
class SingleWindow : public WindowDelegate {
public:
    explicit SingleWindow(std::shared_ptr<IDebugPanel> panel);

    const std::type_info& PanelType() const;

    int WindowId() const override { return _id; }
    std::string WindowTitle() const override { return _title; }
    bool InterceptTouchEvent() const override { return _panel->InterceptTouchEvent(); }
    void OnInitialized() override;
    void Dispose() override;

private:
    void OnWindow() override { _panel->OnDraw(); }
    void OnPostLayoutWindow() override;

    static inline int _lastId = 1014;

    std::shared_ptr<IDebugPanel> _panel;
    int _id = ++_lastId;
    std::string _title;
};

}  // namespace vialto::console
