#pragma once

#include "base/geometry.hpp"
#include "debugconsole/panel.hpp"

namespace vialto::console {

/// The open experiments, with buttons to force a group, to stop forcing one and to delete an experiment's record.
class ExperimentPanel final : public IDebugPanel {
public:
    std::string Title() const override { return "分组实验"; }
    int Priority() const override { return 70; }
    int Height() const override { return 600; }

    void OnDraw() override;

private:
    Vec2 _scrollPosition{0, 0};
};

}  // namespace vialto::console
