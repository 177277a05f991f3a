#include "game/shell/tool_panels.hpp"

#include <algorithm>

#include "base/clock.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/kit/kit.hpp"
#include "game/shell/ad_loading_popup.hpp"
#include "game/shell/toast_popup.hpp"
#include "game/shell/ui_manager.hpp"

namespace vialto::game {
namespace {

constexpr float kFlyingCoinSize = 104;

/// The dark look of the backdrop. It eases in and out, so the moment between two panels doesn't flash.
class Shade final : public Image {
public:
    Shade() : Image(theme::kBackdrop.WithAlpha(0)) { SetBlocksPointer(false); }

private:
    static constexpr Seconds kFadeTime = 240ms;

    void OnFrame() override {
        float target = 0;
        for (const BasePanel* panel : UIManager::Instance().AllPanelStack()) {
            target = std::max(target, panel->BackdropAlpha());
        }
        const auto step = static_cast<float>(Clock::GameDelta() / kFadeTime);
        SetAlpha(std::clamp(target, Alpha() - step, Alpha() + step));
    }
};

}  // namespace

SceneObject& BuildPanelCanvas() {
    SceneObject& canvas = Canvas::Create("PanelCanvas", CanvasOrder::kPanels).Object();
    canvas.Add<Image>(Color::Clear()).SetEnabled(false);
    // On the canvas itself, so that it stays behind a panel that makes itself the first child.
    canvas.Add<Shade>();
    return canvas;
}

ToolPanels ToolPanels::Build() {
    SceneObject& popups = Canvas::Create("PopupCanvas", CanvasOrder::kPopups).Object();
    return {
        .panelCanvas = BuildPanelCanvas(),
        .popupCanvas = popups,
        .toast = AddUi<ToastPopup>(popups, "Toast").Fill(),
        .adLoading = AddUi<AdLoadingPopup>(popups, "AdLoading").Fill(),
        .gold = [](SceneObject& parent) -> SceneObject& {
            return kit::Picture(parent, "coin").Size(kFlyingCoinSize).Named("Gold").Object();
        },
    };
}

}  // namespace vialto::game
