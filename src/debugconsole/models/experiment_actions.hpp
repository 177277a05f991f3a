#pragma once

#include <string>

#include "framework/experiment/experiment.hpp"

/// What the buttons of the experiment panels do. Each tells its outcome in a dialog.
namespace vialto::console::ExperimentActions {

inline constexpr char kNotInitialized[] = "分组实验还未初始化成功...";

inline bool IsRemote(const nimbra::IExperiment& experiment) {
    return experiment.ExperimentMode() == nimbra::ExperimentMode::Remote;
}

inline bool IsForced(const nimbra::IExperiment& experiment) {
    return experiment.GroupSource() == nimbra::GroupSource::ForceGroup;
}

/// Forces `group`, also for later launches. True, without a dialog, if the player is in that group now.
bool ForceGroup(const nimbra::IExperiment& experiment, nimbra::ExperimentGroup group);
void ClearForceGroup(nimbra::IExperiment& experiment);
/// Shows the arguments of a remote experiment's group.
void ShowEntries(const nimbra::IExperiment& experiment);
/// Asks first; the next launch opens the experiment afresh.
void ConfirmAndClose(const std::string& name);

}  // namespace vialto::console::ExperimentActions
