#pragma once

#include <vector>

#include "game/data/shop_asset.hpp"

namespace vialto::game {

/// The shop's catalog. Its items live for the process. Main thread only.
class ShopSettings {
public:
    using Items = std::vector<const ShopAsset*>;

    /// Once a launch. Loads nothing, and logs an error, if `shopAssets` is null or lacks a kind. Throws
    /// `std::logic_error` for a skin that is already there.
    static void LoadShopAssets(const ShopAssets* shopAssets);

    /// Null if there is no such skin.
    static const ShopAsset* GetItem(ShopItemType kind, int index);
    static const ShopAsset* GetBottle(int index) { return GetItem(ShopItemType::Tube, index); }
    static const ShopAsset* GetBackground(int index) { return GetItem(ShopItemType::Theme, index); }
    static const ShopAsset* GetBall(int index) { return GetItem(ShopItemType::Ball, index); }

    /// By ascending skin number.
    static Items GetItems(ShopItemType kind);
    static Items GetBottles() { return GetItems(ShopItemType::Tube); }
    static Items GetBackgrounds() { return GetItems(ShopItemType::Theme); }
    static Items GetBalls() { return GetItems(ShopItemType::Ball); }

    /// The level-locked items of all kinds, by ascending unlock level as it was authored.
    static const Items& GetLevelConditionItems();

private:
    static void Check103Upgrade();
};

}  // namespace vialto::game
