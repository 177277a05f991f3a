#pragma once

#include <string>
#include <vector>

#include <boost/describe/enum.hpp>

namespace vialto::game {

enum class ShopItemType { Normal, Tube, Theme, Ball };
BOOST_DESCRIBE_ENUM(ShopItemType, Normal, Tube, Theme, Ball)

enum class ShopLockType { NoneLock, LevelLocking, SequenceLevelLocking, PurchaseLocking, RewardLocking, AdLocking };
BOOST_DESCRIBE_ENUM(ShopLockType, NoneLock, LevelLocking, SequenceLevelLocking, PurchaseLocking, RewardLocking,
                    AdLocking)

/// A skin in the shop, with what it takes to own it.
struct ShopAsset {
    ShopAsset() = default;

    ShopItemType ItemType() const { return _itemType; }

    /// The atlas and sprite of its shop icon.
    std::string AtlasName() const;
    std::string IconName() const;
    /// The atlas and sprite of its reward card. Only tubes have one; empty for the others.
    std::string BottleAtlasName() const;
    std::string BottleIcon() const;

    int index = 0;  ///< The skin's number: from 1, and unique within its kind.
    int order = 0;  ///< Its place on the shop's page.
    ShopLockType firstLock = ShopLockType::NoneLock;
    int firstCondition = 0;  ///< For `LevelLocking`, the number of the level to reach.
    ShopLockType secondLock = ShopLockType::NoneLock;
    int secondCondition = 0;  ///< For `PurchaseLocking`, the price in coins.

protected:
    explicit ShopAsset(ShopItemType itemType) : _itemType(itemType) {}

private:
    ShopItemType _itemType = ShopItemType::Normal;
};

/// Adds nothing but its kind, so a copy as a plain `ShopAsset` loses nothing.
template <ShopItemType kType>
struct ShopAssetOf : ShopAsset {
    ShopAssetOf() : ShopAsset(kType) {}
};

using ShopBottleAsset = ShopAssetOf<ShopItemType::Tube>;
using ShopBackAsset = ShopAssetOf<ShopItemType::Theme>;
using ShopBallAsset = ShopAssetOf<ShopItemType::Ball>;

struct ShopAssets {
    std::vector<ShopBottleAsset> bottleAssets;
    std::vector<ShopBackAsset> backAssets;
    std::vector<ShopBallAsset> ballAssets;
};

}  // namespace vialto::game
