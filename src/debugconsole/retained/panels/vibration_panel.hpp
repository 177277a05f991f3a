#pragma once

#include "debugconsole/panel.hpp"

namespace vialto::console {

/// Lets a tester feel every kind of vibration.
class VibrationPanel final : public IUIDebugPanel {
public:
    std::string Title() const override { return "振动调试"; }
    int Priority() const override { return 0; }
    int Height() const override { return 600; }

    void OnCreateView(SceneObject& parent) override;
};

}  // namespace vialto::console
