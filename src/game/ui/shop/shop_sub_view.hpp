#pragma once

#include <vector>

#include "base/subscription.hpp"
#include "game/data/shop_settings.hpp"
#include "game/ui/shop/shop_item_button.hpp"
#include "game/ui/tools/held_atlas.hpp"

namespace vialto::game {

/// A page of the shop: a tile for every skin of one kind, kept up to date as skins are worn and coins come and go.
class ShopSubView : public Component {
public:
    /// What the shop shows and hides.
    SceneObject& SubViewContent() const { return _content->Object(); }

    void InitView();
    /// Each time the page is shown. The tiles are filled when the icons have arrived.
    void LoadView();
    /// Lets the tile of that skin twinkle, and no other; -1 changes nothing.
    void Location(int index);
    /// Does nothing to a page that has never been filled.
    void RefreshView();
    /// Whether its tiles are there.
    bool IsFilled() const { return !_shopItems.empty(); }
    void ReleaseView();

protected:
    explicit ShopSubView(const SkinKind& kind) : _kind(kind) {}

    virtual ShopItemButton& CreateButton(SceneObject& parent) const = 0;

private:
    void OnCreate() override;
    void Fill();
    ShopSettings::Items ItemsInOrder() const;
    SpriteRef GetIcon(const ShopAsset& item) const;

    const SkinKind& _kind;
    Handle<ScrollView> _content;
    std::vector<Handle<ShopItemButton>> _shopItems;
    HeldAtlas _icons;
    /// Asked for before there were tiles.
    int _pendingLocation = -1;
    Subscription _skinChanged;
};

template <class ItemButton>
class ShopSubViewOf final : public ShopSubView {
public:
    ShopSubViewOf() : ShopSubView(ItemButton::kKind) {}

private:
    ShopItemButton& CreateButton(SceneObject& parent) const override { return *AddUi<ItemButton>(parent, "Item"); }
};
using BottleSubView = ShopSubViewOf<ShopBottleButton>;
using BackSubView = ShopSubViewOf<ShopBackButton>;
using BallSubView = ShopSubViewOf<ShopBallButton>;

}  // namespace vialto::game
