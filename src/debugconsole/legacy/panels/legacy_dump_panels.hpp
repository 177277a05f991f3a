#pragma once

#include <vector>

#include "base/geometry.hpp"
#include "debugconsole/models/dumps.hpp"
#include "debugconsole/panel.hpp"

namespace vialto::console {

/// A panel with a grid of sub-tabs, whose values are read anew in every pass.
class LegacyDumpPanel : public IDebugPanel {
protected:
    void DrawSubTabs();
    void DrawSelected();

    std::vector<Dump> _dumps;

private:
    size_t _selected = 0;
    Vec2 _scrollOffset{0, 0};
};

/// Facts about the device and the app. Unless told otherwise, it leaves the game around it playable.
class LegacyEnvironmentPanel final : public LegacyDumpPanel {
public:
    std::string Title() const override { return "开发环境"; }
    int Priority() const override { return 10; }
    int Height() const override { return 320; }
    bool InterceptTouchEvent() const override { return _interceptTouchEvent; }

    void OnInitialized() override { _dumps = EnvironmentDumps(FrontEnd::Legacy); }
    void OnDraw() override;

private:
    bool _interceptTouchEvent = false;
};

/// The settings objects that the store held when the panel was initialized; read-only.
class LegacySettingsPanel final : public LegacyDumpPanel {
public:
    std::string Title() const override { return "公共库配置"; }
    int Priority() const override { return 9; }
    int Height() const override { return 600; }

    void OnInitialized() override { _dumps = SettingsDumps(); }
    void OnDraw() override;
};

}  // namespace vialto::console
