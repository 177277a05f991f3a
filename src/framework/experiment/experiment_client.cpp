#include "framework/experiment/experiment_client.hpp"

#include "framework/runtime/game_context.hpp"

namespace vialto::nimbra {

bool ExperimentClient::IsInitialized() {
    const auto* package = GameContext::Resolve<IGroupExperiment>();
    return package && package->CurrentStatus() == Status::Initialized;
}

ExperimentGroup ExperimentClient::WhichGroup(std::string_view name) {
    const auto* package = GameContext::Resolve<IGroupExperiment>();
    return package ? package->WhichGroup(name) : ExperimentGroup::Invalidate;
}

}  // namespace vialto::nimbra
