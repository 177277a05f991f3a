/*
 * When a classic level is reached for the first time, walks the kinds in table order and pushes
 * the reward dialog for the first skin whose level lock that level opens.
 */
#include "game/ui/shop/shop_item_arriver.hpp"

#include "game/data/level_in_play.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/shop_settings.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/shop/skin_reward_dialog.hpp"

namespace vialto::game {

void ShopItemArriver::OnLevelArrived(int level) {
    if (LevelInPlay::LevelMode() != LevelMode::Classic || !LevelSettings::CheckFirstArrive(LevelMode::Classic)) return;
    for (const SkinKind& kind : kSkinKinds) {
        for (const ShopAsset* item : ShopSettings::GetItems(kind.type)) {
            // The condition is compared with `level + 1`: arriving with `level` 9 offers the skin
            // whose condition is 10.
            if (item->firstLock != ShopLockType::LevelLocking || item->firstCondition != level + 1) continue;
            UIManager::Instance().PushPanel(PanelType::SkinReward, false, [page = kind.page, item](BasePanel& panel) {
                panel.As<SkinRewardDialog>().Init(page, item->index);
            });
            ++LevelHandler::OperationCount;
            return;
        }
    }
}

}  // namespace vialto::game
