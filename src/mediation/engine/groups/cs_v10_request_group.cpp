/*
 * Passes the fills and failures of the parallel load on to the level update core.
 */
#include "mediation/engine/groups/cs_v10_request_group.hpp"

namespace vialto::admux {

// The units are copied before conf is moved from, and _csConf must be declared before
// _levelUpdate, which keeps a reference to it.
CsV10RequestGroup::CsV10RequestGroup(BaseLogic& logic, CsConfProvider::Conf conf)
    : ParallaxRequestGroup(logic, conf.selectedRequests),
      _csConf(std::move(conf)),
      _levelUpdate(AbsCsLevelUpdateCore::Create(_csConf)) {
    OnSingleLoadedEvent.Subscribe(*this, [this](const AdPtr& ad) { _levelUpdate->NotifyAdLoadSuccess(ad->AdParam()); });
    OnSingleFailToLoadEvent.Subscribe(
        *this, [this](IRequest& request, const AdError&) { _levelUpdate->NotifyAdLoadFailure(request.AdParam()); });
}

}  // namespace vialto::admux
