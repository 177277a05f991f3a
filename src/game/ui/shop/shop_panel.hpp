#pragma once

#include "game/ui/shop/shop_panel_base.hpp"

namespace vialto::game {

/// The earlier form of the skin shop, whose pages slide by and which shows the free coins' cooldown. No screen opens
/// it.
class ShopPanel final : public ShopPanelBase {
public:
    ShopPanel() : ShopPanelBase("开始初始化商店页") {}

    /// Earns free coins without the dialog. No button is bound to it.
    void OnClickGoldButton();

private:
    void OnCreate() override;
    void ShowPage() override;

    Handle<Label> _title;
    Handle<UiRect> _activeBarImage;
    Handle<UiRect> _viewContainer;
};

}  // namespace vialto::game
