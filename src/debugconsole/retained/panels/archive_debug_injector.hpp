#pragma once

#include "debugconsole/retained/panels/sub_tab_panel.hpp"

namespace vialto::console {

/// Shows the preference archives, and the object archives that are text, as they are on the disk.
class ArchiveDebugInjector final : public SubTabPanel {
public:
    std::string Title() const override { return "存档"; }
    int Priority() const override { return 0; }
    int Height() const override { return 550; }

private:
    SubPanels CreateSubPanels() const override;
};

}  // namespace vialto::console
