#pragma once

#include "debugconsole/retained/panels/sub_tab_panel.hpp"

namespace vialto::console {

/// Facts about the device and the app, as they were when their sub-tab was selected.
class EnvironmentPanel final : public SubTabPanel {
public:
    std::string Title() const override { return "开发环境"; }
    int Priority() const override { return 10; }
    int Height() const override { return 500; }

private:
    SubPanels CreateSubPanels() const override;
};

/// The settings objects that the store held when the panel was initialized; read-only.
class SettingsPanel final : public SubTabPanel {
public:
    std::string Title() const override { return "公共库配置"; }
    int Priority() const override { return 9; }
    int Height() const override { return 600; }

private:
    SubPanels CreateSubPanels() const override;
};

}  // namespace vialto::console
