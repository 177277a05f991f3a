#include "game/data/screen_utils.hpp"

#include "engine/render/screen.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_rect.hpp"

namespace vialto::game {

void SafeAreaAdaption::OnBegin() {
    const float screenHeight = Screen::Size().y;
    const float cutOut = screenHeight - Screen::SafeArea().max.y;
    if (cutOut <= 1) return;

    UiRect& box = Object().GetOrAdd<UiRect>();
    const float lost = box.Size().y * cutOut / screenHeight;
    box.SetSize(box.Size() - Vec2(0, lost));
    // It has shrunk about its pivot, so this puts the bottom edge back.
    box.SetAnchoredPosition(box.AnchoredPosition() - Vec2(0, lost * box.Pivot().y));
}

bool RaycastUtilities::PointerIsOverUI(Vec2 screenPos) {
    return UiInput::IsClaimed(screenPos) || UiInput::Raycast(screenPos) != nullptr;
}

}  // namespace vialto::game
