#pragma once

#include <memory>
#include <vector>

#include "framework/experiment/experiment_records.hpp"

namespace vialto::nimbra {

/// Puts a player into the group of a remote experiment that the remote values stand for.
class RemoteExperimentHelper {
public:
    /// Keeps the stored group while remote configuration isn't ready. Throws on an invalid id or name.
    static std::shared_ptr<RemoteExperiment> Open(const RemoteExpConfig& config);

    /// The group of the first variant whose arguments are, one by one, the first variant's keys with their remote
    /// values; `Invalidate` if there is none.
    static ExperimentGroup MatchGroup(const std::vector<VariantInfo>& variants);

    /// Starts saving the record.
    static void UpdateExperiment(const RemoteExperiment& experiment);
    /// Deletes the record.
    static void Close(const RemoteExperiment& experiment);
    static void ClearForceGroup(RemoteExperiment& experiment);
};

}  // namespace vialto::nimbra
