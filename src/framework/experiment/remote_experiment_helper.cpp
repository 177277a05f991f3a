/*
 * Finds a player's group by comparing the served remote values with the arguments of each variant,
 * and keeps it in an archive. `Open` loads the record, syncs it, matches the group and corrects
 * the record, in this order, and saves it only if a step changed something.
 */
#include "framework/experiment/remote_experiment_helper.hpp"

#include <utility>

#include "framework/experiment/experiment_store.hpp"
#include "framework/experiment/remote_client.hpp"

namespace vialto::nimbra {
namespace {

constexpr ExperimentStore<RemoteExperiment> kStore("rem_exp_");

}  // namespace

std::shared_ptr<RemoteExperiment> RemoteExperimentHelper::Open(const RemoteExpConfig& config) {
    config.Validate();
    auto record = std::make_shared<RemoteExperiment>();
    // Without variants the caller gets a record that is neither loaded nor saved, so a stored one
    // stays untouched.
    if (config.variantInfos.empty()) {
        record->Sync(config);
        ExperimentLog().Warn("Experiment[" + config.experimentName + "] config is null.");
        return record;
    }

    if (auto stored = kStore.Load(config.experimentName)) *record = std::move(*stored);
    // A new record has no id yet, so it counts as changed.
    bool changed = record->Sync(config);
    if (RemoteClient::IsReady()) {
        const ExperimentGroup match = MatchGroup(config.variantInfos);
        // No match counts as a result too: `Invalidate` then replaces the stored group.
        changed |= std::exchange(record->group, match) != match;
    }
    // `|=` evaluates its right side even if `changed` is already true, so the correction is never
    // skipped.
    changed |= record->Correct();
    if (changed) UpdateExperiment(*record);
    return record;
}

ExperimentGroup RemoteExperimentHelper::MatchGroup(const std::vector<VariantInfo>& variants) {
    if (variants.empty() || variants.front().arguments.empty()) return ExperimentGroup::Invalidate;

    // The first variant supplies the keys and their order, and its values are replaced by the
    // remote ones. If it has color=red and the remote value is blue, the list becomes color=blue
    // and matches the variant with just that argument.
    std::vector<Argument> served = variants.front().arguments;
    for (Argument& argument : served) argument.value = RemoteClient::GetRemoteValue(argument.key).StringValue();

    for (const VariantInfo& variant : variants) {
        // Among variants with equal arguments the first wins.
        if (variant.arguments == served) return variant.group;
        if (variant.arguments.size() != served.size())
            ExperimentLog().Warn("VariantInfo's argument count matched error.");
    }
    return ExperimentGroup::Invalidate;
}

void RemoteExperimentHelper::UpdateExperiment(const RemoteExperiment& experiment) {
    kStore.Save(experiment);
}

void RemoteExperimentHelper::Close(const RemoteExperiment& experiment) {
    kStore.Delete(experiment.Name());
}

void RemoteExperimentHelper::ClearForceGroup(RemoteExperiment& experiment) {
    if (experiment.SetForceGroup(ExperimentGroup::Invalidate)) UpdateExperiment(experiment);
}

}  // namespace vialto::nimbra
