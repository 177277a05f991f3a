#pragma once

#include <vector>

#include "engine/ui/image.hpp"
#include "game/data/shop_asset.hpp"

namespace vialto::game {

/// A skin's icon, laid out for a tile of the shop: a pair of tubes, a theme or a set of balls. Scale its object for
/// another size. It is empty until it is shown something.
class SkinPicture final : public Component {
public:
    explicit SkinPicture(ShopItemType kind) : _kind(kind) {}

    /// `icon` may be null.
    void Show(int index, const SpriteRef& icon);

private:
    void OnCreate() override;

    ShopItemType _kind;
    std::vector<Handle<Image>> _images;
};

}  // namespace vialto::game
