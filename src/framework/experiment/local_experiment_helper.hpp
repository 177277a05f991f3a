#pragma once

#include <memory>
#include <vector>

#include "base/task.hpp"
#include "framework/experiment/experiment_records.hpp"
#include "framework/experiment/experiment_settings.hpp"

namespace vialto::nimbra {

/// Draws a player into a local experiment once, and keeps the record in step with the configuration.
class LocalExperimentHelper {
public:
    /// Null if the player has no record and is no target. Completes once the record is saved. Fails on an invalid
    /// configuration, and on a conflict that its strategy doesn't settle.
    static Task<std::shared_ptr<LocalExperiment>> Open(LocalExpConfig config, InitialConfiguration configuration);

    static bool IsExperimentObject(ExperimentObject target);
    /// Draws a group with a chance in proportion to its weight. Throws if there is no weight to draw.
    static ExperimentGroup Regroup(const std::vector<int>& weights);

    /// Starts saving the record.
    static void UpdateExperiment(const LocalExperiment& experiment);
    /// Deletes the record.
    static void Close(const LocalExperiment& experiment);
    static void ClearForceGroup(LocalExperiment& experiment);
};

}  // namespace vialto::nimbra
