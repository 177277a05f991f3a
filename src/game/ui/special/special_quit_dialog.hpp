#pragma once

#include "game/shell/base_panel.hpp"

namespace vialto::game {

/// Asks before the player leaves a special level, which is never offered again.
class SpecialQuitDialog final : public BasePanel {
private:
    void OnCreate() override;
    void OnBegin() override;

    static void Close();
};

}  // namespace vialto::game
