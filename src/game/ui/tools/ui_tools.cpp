/*
 * Gives the bodies of the small template components.
 */
#include "game/ui/tools/ui_tools.hpp"

#include <utility>

#include "game/ui/tools/screen_parts.hpp"

namespace vialto::game {

void LightSweepText::UpdateText(std::string content) {
    SetText(std::move(content));
    // Bold is only taken away here, never given back when a later text is in another language.
    if (IsCjkLanguage()) SetBold(false);
}

void MaskContentRefactor::Refactor() const {
    _image->Box().SetAnchoredPosition(AnchoredMove);
    _image->Object().SetLocalScale(LocalScale);
    _image->Object().SetLocalRotation(LocalRotation);
}

}  // namespace vialto::game
