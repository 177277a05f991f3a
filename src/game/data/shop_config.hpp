#pragma once

#include "base/event.hpp"
#include "game/data/shop_asset.hpp"
#include "game/data/stored_config.hpp"

namespace vialto::game {

/// Which skins the player owns, and which one of each kind is in use. Skins go by their number; 0 is none.
class ShopConfig final : StoredConfig {
public:
    ShopConfig();

    // By kind: `Tube`, `Theme` or `Ball`. `Normal` throws `std::invalid_argument`.

    int UsingSkin(ShopItemType kind) const;
    /// Reports a change to analytics and to the kind's event. Does not check that the skin is owned.
    void SetUsingSkin(ShopItemType kind, int index);
    bool IsUnlock(ShopItemType kind, int index) const;
    void Unlock(ShopItemType kind, int index);
    Event<int>& OnChanged(ShopItemType kind);

    // The same by name.

    int UsingBottleSkin() const { return UsingSkin(ShopItemType::Tube); }
    int UsingBackSkin() const { return UsingSkin(ShopItemType::Theme); }
    int UsingBallSkin() const { return UsingSkin(ShopItemType::Ball); }
    void SetUsingBottleSkin(int index) { SetUsingSkin(ShopItemType::Tube, index); }
    void SetUsingBackSkin(int index) { SetUsingSkin(ShopItemType::Theme, index); }
    void SetUsingBallSkin(int index) { SetUsingSkin(ShopItemType::Ball, index); }
    bool IsBottleUnlock(int index) const { return IsUnlock(ShopItemType::Tube, index); }
    bool IsBackUnlock(int index) const { return IsUnlock(ShopItemType::Theme, index); }
    bool IsBallUnlock(int index) const { return IsUnlock(ShopItemType::Ball, index); }
    void UnlockBottle(int index) { Unlock(ShopItemType::Tube, index); }
    void UnlockBack(int index) { Unlock(ShopItemType::Theme, index); }
    void UnlockBall(int index) { Unlock(ShopItemType::Ball, index); }

    Event<int> OnBottleChanged;
    Event<int> OnBackChanged;
    Event<int> OnBallChanged;
};

}  // namespace vialto::game
