/*
 * Builds a tab's face and caption once, then restyles them whenever its type is set; parts of the
 * look that are left empty keep what creation gave them, while the caption's colour follows the
 * type in either case.
 */
#include "game/ui/shop/navigation_button.hpp"

#include "engine/ui/kit/kit.hpp"

namespace vialto::game {

void ShopTabButton::OnCreate() {
    _image = AddUi<Image>(Object(), "Face", SpriteRef()).Fill();
    _image->SetBorderScale(0.65f);
    _text = kit::Text(_image->Object(), _caption, theme::kHeading).Fill(Insets::Sides(24, 0));
    _text->SetFontSize(48);
}

void ShopTabButton::OnTypeChanged(NavigationType newType) {
    if (_look.sprite) _image->SetSprite(_look.sprite->For(newType));
    if (_look.setNative) _image->SetNativeSize();
    if (_look.position) _image->Box().SetAnchoredPosition(_look.position->For(newType));
    _text->SetColor(newType == NavigationType::Active ? theme::kInk : Color::Rgb(0xDDE0FF));
}

}  // namespace vialto::game
