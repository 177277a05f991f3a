#include "game/ui/chest/chest_arriver.hpp"

#include <algorithm>

#include "game/data/game_archive.hpp"
#include "game/data/prefs_manager.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/chest/chest_panel.hpp"

namespace vialto::game {
namespace {

bool IsChestUnderWay() {
    const UIManager& panels = UIManager::Instance();
    const auto stacked = panels.AllPanelStack();
    return std::ranges::count(panels.LoadingPanels(), PanelType::Chest) > 0 ||
           std::ranges::any_of(stacked, [](const BasePanel* panel) { return panel->Type() == PanelType::Chest; });
}

}  // namespace

void ChestArriver::OnLevelArrived(int /*level*/) {
    // After a kill during a victory's ad the launch goes straight to that victory, whose chest bar may open a chest of
    // its own; the next level offers this one.
    if (PrefsManager::IsAdKilled()) return;
    if (GameArchive::Instance().UserConfig().UnclaimedChests() == 0 || IsChestUnderWay()) return;
    UIManager::Instance().PushPanel(PanelType::Chest, false,
                                    [](BasePanel& panel) { panel.As<ChestPanel>().OfferOwed(); });
    ++LevelHandler::OperationCount;
}

}  // namespace vialto::game
