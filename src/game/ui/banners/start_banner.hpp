#pragma once

#include "engine/ui/label.hpp"
#include "engine/ui/ui_particles.hpp"
#include "game/shell/base_panel.hpp"

namespace vialto::game {

/// The ribbon that drops through the screen with the level's name. It closes itself and posts `EndStartBanner`.
class StartBanner final : public BasePanel {
public:
    /// Stays behind the panels that are already open.
    void Enter(PanelType type, PanelAction begin, PanelAction end) override;
    /// Light, so that the board is seen arriving.
    float BackdropAlpha() const override { return 0.35f; }

protected:
    void OnCreate() override;

private:
    void UpdateText();
    void EnterAnim();
    void EnterAudio();
    static void ExitAudio();
    void Close();

    Handle<UiRect> _bannerContent;
    Handle<Label> _levelText;
    Handle<UiParticles> _starParticle;
};

}  // namespace vialto::game
