#pragma once

#include <memory>

#include "debugconsole/models/log_list.hpp"
#include "debugconsole/panel.hpp"
#include "debugconsole/retained/ui_factory.hpp"
#include "engine/ui/list_view.hpp"

namespace vialto::console {

/// The log: a list to filter, and the whole of the line that is selected. It refreshes at most once a frame, and only
/// while it can be seen.
class ConsolePanel final : public IUIDebugPanel {
public:
    std::string Title() const override { return "系统日志"; }
    int Priority() const override { return 20; }
    int Height() const override { return 1000; }

    void OnInitialized() override { _lines.Start(); }
    void OnEnable() override;
    void OnCreateView(SceneObject& parent) override;
    void OnDisable() override { _everyFrame.Reset(); }
    void OnDestroy() override { _lines.Stop(); }

private:
    void CreateFilterRows(SceneObject& parent);
    ListView::Bind MakeRow(SceneObject& row);
    LogFilter Filter() const;
    void RefreshLogList();
    /// Null selects nothing.
    void Select(std::shared_ptr<const LogEntry> entry);

    LogList _lines;
    std::shared_ptr<const LogEntry> _selected;
    Subscription _everyFrame;

    Handle<TextInput> _searchBar;
    Handle<Toggle> _regexToggle;
    Handle<Toggle> _virtualLogToggle;
    Handle<Toggle> _debugLogToggle;
    Handle<Toggle> _captureToggle;
    Handle<Toggle> _lockScrollToggle;
    EnumField<LogLevel> _logLevelField;
    Handle<Label> _notice;
    Handle<ListView> _logListView;
    Handle<SceneObject> _detail;
};

}  // namespace vialto::console
