/*
 * Finds a kind by its page and carries out what the screens do with a skin: the reports, and the
 * change to the archive that makes it owned and worn.
 */
#include "game/ui/shop/skin_kind.hpp"

#include <stdexcept>
#include <utility>

#include "framework/archive/archive_batch.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/game_archive.hpp"

namespace vialto::game {

const SkinKind& KindOfPage(int page, const char* error) {
    // Both bounds are tested before the cast, which would turn -1 into a huge index.
    if (page < 0 || std::cmp_greater_equal(page, kSkinKinds.size())) throw std::out_of_range(error);
    return kSkinKinds[static_cast<size_t>(page)];
}

void SkinDeal::ReportClick(bool isAd) const {
    // Reports have always had "form" in this event.
    AnalysisManager::SendNormalEvent(
        "click_get_new_skin",
        {{"type", kind.name}, {"is_ad", isAd ? "true" : "false"}, {"number", std::to_string(index)}, {"form", screen}});
}

void SkinDeal::ReportGain(bool isAd) const {
    AnalysisManager::SendNormalEvent(
        "get_new_skin",
        {{"type", kind.name}, {"number", std::to_string(index)}, {"from", screen}, {"is_ad", isAd ? "true" : "false"}});
}

void SkinDeal::Wear() const {
    // Lasts to the end of the method and so spans both changes. For an owned skin `Unlock` is
    // skipped, which lets a plain selection use `Wear` too.
    const nimbra::ArchiveBatch ownedAndWorn;
    ShopConfig& config = GameArchive::Instance().ShopConfig();
    if (!config.IsUnlock(kind.type, index)) config.Unlock(kind.type, index);
    config.SetUsingSkin(kind.type, index);
}

}  // namespace vialto::game
