#pragma once

#include "game/ui/shop/shop_panel_base.hpp"

namespace vialto::game {

/// The skin shop: one page at a time, under the title "Collection".
class ShopPanelNew final : public ShopPanelBase {
public:
    ShopPanelNew() : ShopPanelBase("开始初始化商店页B") {}

private:
    void OnCreate() override;
    void ShowPage() override;
};

}  // namespace vialto::game
