/*
 * Keeps two lists of shared hooks, one for a level's start and one for its win, and passes the
 * level index to each hook in turn. The constructor registers the pass hook that opens the score
 * guide, so it comes first in its list.
 */
#include "game/shell/level_handler.hpp"

#include <algorithm>
#include <utility>

#include "game/shell/ui_manager.hpp"

namespace vialto::game {
namespace {

constexpr int kRatingLevelIndex = 3;

template <class Hook>
void RemoveFirst(std::vector<Hook>& hooks, const Hook& hook) {
    // Removes one entry at most: a hook registered twice stays registered once, and an unknown one
    // is ignored.
    const auto found = std::ranges::find(hooks, hook);
    if (found != hooks.end()) hooks.erase(found);
}

}  // namespace

bool ScoreGuidePasser::OnLevelPassed(int level) {
    if (level != kRatingLevelIndex) return false;
    UIManager::Instance().PushPanel(PanelType::ScoreGuide);
    return true;
}

LevelHandler::LevelHandler() {
    RegisterLevelPasser(std::make_shared<ScoreGuidePasser>());
}

void LevelHandler::RegisterLevelArriver(std::shared_ptr<ILevelArriver> arriver) {
    _levelArrivers.push_back(std::move(arriver));
}

void LevelHandler::UnregisterLevelArriver(const std::shared_ptr<ILevelArriver>& arriver) {
    RemoveFirst(_levelArrivers, arriver);
}

void LevelHandler::RegisterLevelPasser(std::shared_ptr<ILevelPasser> passer) {
    _levelPassers.push_back(std::move(passer));
}

void LevelHandler::UnregisterLevelPasser(const std::shared_ptr<ILevelPasser>& passer) {
    RemoveFirst(_levelPassers, passer);
}

// Both go through a copy of their list, so that a hook may unregister itself.

void LevelHandler::OnLevelArrived(int level) {
    for (const auto& arriver : std::vector(_levelArrivers)) arriver->OnLevelArrived(level);
}

void LevelHandler::OnLevelPassed(int level) {
    // The result is ignored, so a passer that acted doesn't keep later ones from running. A hook
    // registered during the loop is first called at the next win.
    for (const auto& passer : std::vector(_levelPassers)) passer->OnLevelPassed(level);
}

}  // namespace vialto::game
