/*
 * Builds the images once, by the kind given to the constructor, then gives them one shared sprite
 * on each `Show`. A tube skin is two copies side by side; the other kinds use one image.
 */
#include "game/ui/shop/skin_picture.hpp"

#include "engine/ui/kit/kit.hpp"

namespace vialto::game {

namespace {

constexpr Vec2 kTubeSize{108, 256};
/// For the tubes with an ornament on top.
constexpr Vec2 kSpecialSize{108, 290};

bool HasTopOrnament(int tubeSkin) {
    return tubeSkin == 2 || tubeSkin == 4 || tubeSkin == 9;
}

}  // namespace

void SkinPicture::OnCreate() {
    const auto add = [this] { return kit::Picture(Object(), SpriteRef()); };
    if (_kind == ShopItemType::Tube) {
        // The pivot at the foot keeps both tubes standing on one line when `Show` changes their
        // height: 290 instead of 256 adds 34 units at the top only.
        for (const float x : {-58.0f, 58.0f}) _images.push_back(add().Pivot(Anchor::kBottom).At(x, -112));
    } else if (_kind == ShopItemType::Theme) {
        _images.push_back(add().Size(272, 340));
    } else {
        _images.push_back(add().Size(220).At(0, 12));
    }
}

void SkinPicture::Show(int index, const SpriteRef& icon) {
    for (const auto& image : _images) {
        image->SetSprite(icon);
        if (_kind == ShopItemType::Tube) image->Box().SetSize(HasTopOrnament(index) ? kSpecialSize : kTubeSize);
    }
}

}  // namespace vialto::game
