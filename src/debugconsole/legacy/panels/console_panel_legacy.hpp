#pragma once

#include <memory>

#include "debugconsole/legacy/list_view_gui.hpp"
#include "debugconsole/models/log_list.hpp"
#include "debugconsole/panel.hpp"

namespace vialto::console {

/// The log: a list to filter, and the whole of the line that is selected.
class ConsolePanelLegacy final : public IDebugPanel {
public:
    std::string Title() const override { return "系统日志"; }
    int Priority() const override { return 20; }
    int Height() const override { return 560; }

    void OnInitialized() override { _lines.Start(); }
    void OnDraw() override;
    void OnDestroy() override { _lines.Stop(); }

private:
    static void DrawLevelRow();
    void DrawControlRow();
    void DrawList();
    void DrawDetails();

    /// Shared by all instances, and kept for the process.
    static inline LogLevel _logLevel = kEveryLogLevel;

    LogList _lines;
    std::string _searchFilter;
    bool _isRegex = false;
    /// Keeps the list at its end.
    bool _lockScroll = false;
    ListViewState _listViewState{.rowHeight = 20};
    std::shared_ptr<const LogEntry> _selectedEntry;
    Vec2 _stackScrollPosition{0, 0};
};

}  // namespace vialto::console
