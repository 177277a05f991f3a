/*
 * Records a trigger with the time and the context it happened in.
 */
#include "mediation/api/abs_ad_loader.hpp"

#include "mediation/core/mediation.hpp"
#include "mediation/util/game_time.hpp"

namespace vialto::admux {

TriggerData::TriggerData(const AbsAdLoader& adLoader, std::string triggerScene, TriggerParams params)
    : adFormat(adLoader.Format()),
      placementId(adLoader.PlacementId()),
      triggerTime(GameTime::GetTimestamps()),
      scene(std::move(triggerScene)),
      triggerParams(params),
      localExtraParams(adLoader._localExtraParams) {
    if (Mediation::IsFullScreenAdFormat(adFormat)) {
        // Cuts the tie to the loader: if the game sets level 5, triggers, then sets level 6, this
        // trigger still says 5.
        localExtraParams = std::make_shared<LocalExtraParams>(*localExtraParams);
    }
}

void TriggerData::OverrideDataForBanner(std::string triggerScene) {
    scene = std::move(triggerScene);
    triggerTime = GameTime::GetTimestamps();
}

}  // namespace vialto::admux
