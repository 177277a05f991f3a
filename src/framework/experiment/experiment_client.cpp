/*
 * Looks the experiments package up in GameContext at the time of the call and forwards to it,
 * keeping no state of its own. Group and status questions go through the IGroupExperiment
 * interface, while the lists, the local records and the console operations need the concrete
 * ExperimentModule. When the lookup gives null, the queries answer with false, `Invalidate`, an
 * empty list or null, closing and opening the panel do nothing, and forcing a group throws.
 */
#include "framework/experiment/experiment_client.hpp"

#include <stdexcept>

#include "framework/experiment/analysis_client.hpp"
#include "framework/experiment/experiment_module.hpp"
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

std::vector<std::shared_ptr<IExperiment>> ExperimentClient::GetAllOpenedExperiments() {
    const auto* module = GameContext::Resolve<ExperimentModule>();
    return module ? module->GetAllOpenedExperiments() : std::vector<std::shared_ptr<IExperiment>>();
}

std::shared_ptr<LocalExperiment> ExperimentClient::GetLocalExperiment(std::string_view name) {
    const auto* module = GameContext::Resolve<ExperimentModule>();
    return module ? module->GetLocalExperiment(name) : nullptr;
}

std::string ExperimentClient::GetReportingMsg(const IExperiment& experiment) {
    return AnalysisClient::GetReportingMsg(experiment);
}

// A missing package is a `std::logic_error` here; an experiment that isn't open is a
// `std::invalid_argument` from the module.
void ExperimentClient::SwitchExperimentIntoGroupForce(const std::string& name, ExperimentGroup group,
                                                      const std::string& referrer, bool serialized) {
    auto* module = GameContext::Resolve<ExperimentModule>();
    if (!module) throw std::logic_error("There is no experiments package.");
    module->SwitchExperimentIntoGroupForce(name, group, referrer, serialized);
}

void ExperimentClient::CloseExperiment(std::string_view name) {
    if (auto* module = GameContext::Resolve<ExperimentModule>()) module->CloseExperiment(name);
}

void ExperimentClient::OpenExperimentsPanel() {
    if (const auto* module = GameContext::Resolve<ExperimentModule>()) module->OpenExperimentsPanel();
}

}  // namespace vialto::nimbra
