#pragma once

#include "game/shell/base_panel.hpp"

namespace vialto::game {

/// Offers the special level that a win has opened. Skipping it goes on with the next normal level.
class SpecialEntryDialog final : public FadeBasePanel {
private:
    void OnCreate() override;

    static void ClickPlay();
    static void ClickSkip();
};

}  // namespace vialto::game
