#include "game/shell/tool_panels.hpp"

#include <algorithm>

#include "base/clock.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/kit/kit.hpp"
#include "game/shell/ad_loading_popup.hpp"
#include "game/shell/toast_popup.hpp"

namespace vialto::game {
namespace {

constexpr float kFlyingCoinSize = 104;

/// The dark look of the backdrop. It eases in and out, so the moment between two panels doesn't flash.
class Shade final : public Image {
public:
    explicit Shade(const Image& backdrop) : Image(theme::kBackdrop.WithAlpha(0)), _backdrop(backdrop) {
        SetBlocksPointer(false);
    }

private:
    static constexpr Seconds kFadeTime = 200ms;

    void OnFrame() override {
        const float step = theme::kBackdrop.a * static_cast<float>(Clock::GameDelta() / kFadeTime);
        SetAlpha(std::clamp(Alpha() + (_backdrop.IsEnabled() ? step : -step), 0.0f, theme::kBackdrop.a));
    }

    const Image& _backdrop;
};

}  // namespace

SceneObject& BuildPanelCanvas() {
    SceneObject& canvas = Canvas::Create("PanelCanvas", CanvasOrder::kPanels).Object();
    auto& backdrop = canvas.Add<Image>(Color::Clear());
    backdrop.SetEnabled(false);
    AddUi<Shade>(canvas, "Shade", backdrop).Fill();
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
