/*
 * Derives atlas and sprite names from an item's kind and number on each call, so nothing here is
 * stored.
 */
#include "game/data/shop_asset.hpp"

#include <fmt/format.h>

#include <string_view>

namespace vialto::game {
namespace {

struct Icons {
    // Both views point at string literals, so they stay valid after the struct is gone.
    std::string_view atlas;
    std::string_view prefix;
};

Icons IconsOf(ShopItemType kind) {
    switch (kind) {
        case ShopItemType::Tube:
            return {"BottleIcon_Atlas", "Ui_Shop_Tube"};
        case ShopItemType::Theme:
            return {"ThemeIcon_Atlas", "Ui_Shop_Theme"};
        case ShopItemType::Ball:
            return {"BallIcon_Atlas", "Ui_Shop_Ball"};
        case ShopItemType::Normal:
            break;
    }
    // `Normal` has no icons, so both names stay empty.
    return {};
}

}  // namespace

std::string ShopAsset::AtlasName() const {
    return std::string(IconsOf(_itemType).atlas);
}

std::string ShopAsset::IconName() const {
    // Padded to at least two digits: tube 6 gives `Ui_Shop_Tube06`, tube 12 gives
    // `Ui_Shop_Tube12`.
    return fmt::format("{}{:02}", IconsOf(_itemType).prefix, index);
}

std::string ShopAsset::BottleAtlasName() const {
    return _itemType == ShopItemType::Tube ? "BottleProgressIcon_Atlas" : "";
}

std::string ShopAsset::BottleIcon() const {
    return _itemType == ShopItemType::Tube ? fmt::format("Ui_Rewards_Icon_Card_{:02}", index) : "";
}

}  // namespace vialto::game
