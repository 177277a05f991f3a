/*
 * Decides whether a player takes part in a local experiment and in which group, and keeps the
 * decision in an archive. `Open` loads the record: a stored one goes through `Reconcile`, and
 * without one a player in the target audience is enrolled. Either way may draw a group with
 * `Regroup` and send an analytics event, and a new or changed record is saved before the task
 * completes. The audience test reads the flags of `ExperimentUserHelper`, so its `Install` has to
 * complete first, or else nobody counts as new.
 */
#include "framework/experiment/local_experiment_helper.hpp"

#include <numeric>
#include <stdexcept>

#include <fmt/format.h>

#include "base/random.hpp"
#include "base/task_tools.hpp"
#include "framework/experiment/analysis_client.hpp"
#include "framework/experiment/experiment_store.hpp"
#include "framework/experiment/experiment_user_helper.hpp"

namespace vialto::nimbra {
namespace {

// The prefix differs from that of the remote experiments, so a local and a remote one of the same
// name keep separate archives.
constexpr ExperimentStore<LocalExperiment> kStore("pkg_exp_");

/// "11A".
std::string IdAndGroup(const LocalExperiment& record) {
    return ToText(record.id) + EnumName(record.group);
}

// Builds a fresh record and reports it, but leaves saving to `Open`. The record is filled before
// the event goes out, because the event's text is made from its id and group.
LocalExperiment Enrol(const LocalExpConfig& config, ExperimentGroup group, std::string eventName) {
    LocalExperiment record;
    record.Sync(config);
    record.group = group;
    AnalysisClient::SendExpEvent(std::move(eventName), IdAndGroup(record));
    return record;
}

LocalExperiment EnrolNewcomer(const LocalExpConfig& config, const InitialConfiguration& configuration) {
    const int migrated = configuration.ExecuteMigrateGroup(config.experimentName);
    // A group carried over from elsewhere is used only if the configuration accepts its number;
    // otherwise the player is drawn by weight like anybody else.
    if (config.IsMatched(migrated)) return Enrol(config, static_cast<ExperimentGroup>(migrated), "exp_migrate");
    return Enrol(config, LocalExperimentHelper::Regroup(config.weights), "exp_new_group");
}

/// A record on a device that counts as new means that a release went out without a new version number.
void SettleConflict(LocalExperiment& record, GroupConflictStrategy strategy) {
    switch (strategy) {
        case GroupConflictStrategy::NotSupported:
            throw std::runtime_error("Grouping Conflict!");
        // In this case and the next the stored group stays as it is, and a player who counts as
        // new only causes an error line.
        case GroupConflictStrategy::RegroupNewInstallUser:
            if (ExperimentUserHelper::NewInstallUser()) {
                ExperimentLog().Error(
                    "检测到实验存档存在，但当前用户却是新安装用户。请检查是否升级版本去未更改版本号！");
            }
            return;
        case GroupConflictStrategy::RegroupNewUser:
            if (ExperimentUserHelper::NewUser()) {
                ExperimentLog().Error("检测到实验存档存在，但当前用户却是新用户。请检查是否升级版本去未更改版本号！");
            }
            return;
        case GroupConflictStrategy::RegroupAll: {
            // Taken before the new draw overwrites the group, so that the event shows both, as in
            // "11A-B".
            const std::string before = IdAndGroup(record);
            record.group = LocalExperimentHelper::Regroup(record.weights);
            AnalysisClient::SendExpEvent("exp_conflict", before + "-" + EnumName(record.group));
            return;
        }
    }
    // Every named strategy has returned or thrown by now, so this is for a value outside the enum.
    throw std::out_of_range(fmt::format("GroupConflictStrategy's value {} is not supported.", EnumName(strategy)));
}

/// Brings a stored record in line with `config`. True if it changed.
bool Reconcile(LocalExperiment& record, const LocalExpConfig& config) {
    // A group that the record itself no longer accepts leads to a complete new enrolment, which
    // drops everything the old record held.
    if (!record.IsMatched(record.group)) {
        record = Enrol(config, LocalExperimentHelper::Regroup(config.weights), "exp_out_group");
        return true;
    }
    // Has to be asked before `Sync`, while the record still holds the stored weights to compare
    // with the new ones.
    const bool conflict = record.IsConflict(config.weights);
    const bool changed = record.Sync(config);
    if (conflict) {
        SettleConflict(record, config.strategy);
    } else if (changed) {
        AnalysisClient::SendExpEvent("exp_config_changed", ToText(record.id));
    }
    // The correction stands on the left so that it runs in any case; after a true `changed`, `||`
    // would skip it.
    return record.CorrectForceGroup() || changed;
}

}  // namespace

Task<std::shared_ptr<LocalExperiment>> LocalExperimentHelper::Open(LocalExpConfig config,
                                                                   InitialConfiguration configuration) {
    config.Validate();
    if (config.weights.empty())
        throw std::invalid_argument("Local experiment's weights array can not be null or empty.");

    std::optional<LocalExperiment> record = kStore.Load(config.experimentName);
    bool needsSaving = true;
    if (record) {
        // The target audience isn't checked here: a player with a record stays in the experiment
        // even if `targetObject` has changed since.
        needsSaving = Reconcile(*record, config);
    } else if (IsExperimentObject(config.targetObject)) {
        record = EnrolNewcomer(config, configuration);
    } else {
        // Nothing is stored about the refusal, so the next `Open` tests the player again.
        co_return nullptr;
    }
    if (needsSaving) co_await Settled(kStore.Save(*record));
    co_return std::make_shared<LocalExperiment>(std::move(*record));
}

// The upgrade and old audiences are the exact opposites of the new-install and new ones. A new
// user who isn't a new install user therefore belongs to both `OnlyNewUser` and `OnlyUpgradeUser`.
bool LocalExperimentHelper::IsExperimentObject(ExperimentObject target) {
    switch (target) {
        case ExperimentObject::All:
            return true;
        case ExperimentObject::OnlyNewInstallUser:
            return ExperimentUserHelper::NewInstallUser();
        case ExperimentObject::OnlyUpgradeUser:
            return !ExperimentUserHelper::NewInstallUser();
        case ExperimentObject::OnlyNewUser:
            return ExperimentUserHelper::NewUser();
        case ExperimentObject::OnlyOldUser:
            return !ExperimentUserHelper::NewUser();
        case ExperimentObject::OnlyExperimentUser:
            // Admits nobody, because `Open` asks only for players without a record; those who have
            // one take part already.
            break;
    }
    return false;
}

ExperimentGroup LocalExperimentHelper::Regroup(const std::vector<int>& weights) {
    if (weights.empty()) throw std::invalid_argument("Weights array can't be null or empty.");
    // For weights {1, 3} and a random value of 0.5, `drawn` is 2. The running sum is 1 after the
    // first weight and 4 after the second, so the second group is returned.
    const double drawn = Random::Value() * std::accumulate(weights.begin(), weights.end(), 0.0);
    double reached = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        reached += weights[i];
        // Groups are numbered from 1, hence `i + 1`. The strict comparison keeps a group of weight
        // 0 from being drawn, as it doesn't raise the sum.
        if (drawn < reached) return static_cast<ExperimentGroup>(i + 1);
    }
    throw std::out_of_range("No group has any weight.");
}

void LocalExperimentHelper::UpdateExperiment(const LocalExperiment& experiment) {
    kStore.Save(experiment);
}

void LocalExperimentHelper::Close(const LocalExperiment& experiment) {
    // `Delete` refuses only a blank name, so the event is also sent when there was no record to
    // delete.
    if (kStore.Delete(experiment.Name())) AnalysisClient::SendExpEvent("closeExp", experiment.Name());
}

void LocalExperimentHelper::ClearForceGroup(LocalExperiment& experiment) {
    if (!experiment.SetForceGroup(ExperimentGroup::Invalidate)) return;
    UpdateExperiment(experiment);
    AnalysisClient::SendExpEvent("clearForceGroup", ToText(experiment.id));
}

}  // namespace vialto::nimbra
