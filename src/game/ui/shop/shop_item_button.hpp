#pragma once

#include <string>

#include "engine/ui/kit/kit.hpp"
#include "engine/ui/ui_particles.hpp"
#include "game/ui/shop/skin_kind.hpp"
#include "game/ui/shop/skin_picture.hpp"

namespace vialto::game {

/// A skin's tile in the shop. It shows what still stands between the player and the skin, and a tap selects the skin,
/// buys it or runs the ad for it.
class ShopItemButton : public Button {
public:
    /// Shows `item`, which must outlive the button. The locks are evaluated only here.
    void UpdateItem(const ShopAsset& item, const SpriteRef& icon);
    int ItemIndex() const { return _item ? _item->index : 0; }
    void PlayUnlockEffect(bool play);

    /// The locks that are still closed: `LevelLocking` first, `PurchaseLocking` or `AdLocking` second.
    ShopLockType FirstLockType() const { return _firstLock; }
    ShopLockType SecondLockType() const { return _secondType; }

protected:
    explicit ShopItemButton(const SkinKind& kind) : _kind(kind) {}

private:
    void OnCreate() override;

    void CheckFirstLock();
    void CheckSecondLock();
    void CheckMask();
    void CheckUseType();
    void ChangeMask(bool show, std::string content = {});
    void ShowUnlockButton(kit::Tone tone, SpriteRef icon, std::string description, float fontSize);

    void OnClick();
    void OnPurchaseClick();
    void OnAdClick();
    SkinDeal Deal() const { return {_kind, ItemIndex(), "shop"}; }
    bool IsInUse() const;

    const SkinKind& _kind;
    const ShopAsset* _item = nullptr;
    ShopLockType _firstLock = ShopLockType::NoneLock;
    ShopLockType _secondType = ShopLockType::NoneLock;

    Handle<SkinPicture> _picture;
    Handle<kit::PushButton> _unlockButton;
    Handle<SceneObject> _selectBorder;
    Handle<SceneObject> _lockMask;
    Handle<SceneObject> _lockPlate;
    Handle<Label> _lockText;
    Handle<UiParticles> _rewardEffect;
};

template <size_t kPage>
struct ShopItemButtonOf final : ShopItemButton {
    static constexpr const SkinKind& kKind = kSkinKinds[kPage];
    ShopItemButtonOf() : ShopItemButton(kKind) {}
};
using ShopBottleButton = ShopItemButtonOf<0>;
using ShopBackButton = ShopItemButtonOf<1>;
using ShopBallButton = ShopItemButtonOf<2>;

}  // namespace vialto::game
