#pragma once

#include <array>
#include <string>

#include "game/data/shop_asset.hpp"

namespace vialto::game {

/// What the screens know about tubes, themes or balls.
struct SkinKind {
    ShopItemType type;
    /// Its page in the shop, which dialogs take as their `typeID`.
    int page;
    /// As analytics know it.
    const char* name;
    const char* atlas;
    const char* titleKey;
    const char* lockToastKey;
};

inline constexpr std::array<SkinKind, 3> kSkinKinds{{
    {ShopItemType::Tube, 0, "tube", "BottleIcon_Atlas", "General_Text_Tube", "Toast_Tube_Lock"},
    {ShopItemType::Theme, 1, "theme", "ThemeIcon_Atlas", "General_Text_Theme", "Toast_Theme_Lock"},
    {ShopItemType::Ball, 2, "ball", "BallIcon_Atlas", "General_Text_Ball", "Toast_Ball_Lock"},
}};

/// Throws `std::out_of_range` with `error` if there is no such page.
const SkinKind& KindOfPage(int page, const char* error);

/// A skin, and the screen on which the player is after it: "shop" or "reward".
struct SkinDeal {
    const SkinKind& kind;
    int index;
    const char* screen;

    /// The player has asked for it.
    void ReportClick(bool isAd) const;
    void ReportGain(bool isAd) const;
    /// Makes it owned and puts it in use.
    void Wear() const;
};

}  // namespace vialto::game
