#pragma once

#include "engine/ui/label.hpp"
#include "game/shell/base_panel.hpp"

namespace vialto::game {

/// A word of praise over the solved board. When its animation ends it lets an interstitial play if one is due, then
/// makes way for the victory dialog.
class VictoryBanner final : public BasePanel {
public:
    float BackdropAlpha() const override { return 0.6f; }

protected:
    void OnCreate() override;
    void OnBegin() override;

private:
    void Close();

    Handle<Label> _victoryText;
};

}  // namespace vialto::game
