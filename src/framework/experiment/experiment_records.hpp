// The open experiments, which are also the stored records: the described fields are the file's keys.
#pragma once

#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "framework/experiment/experiment.hpp"
#include "framework/experiment/experiment_config.hpp"

namespace vialto::nimbra {

struct BasicExperiment : IExperiment {
    const std::string& Name() const override { return experimentName; }
    int Id() const override { return id; }
    /// The forced group if there is one, else the assigned one.
    ExperimentGroup Group() const override;
    nimbra::GroupSource GroupSource() const override;

    /// True if `candidate` is one of this experiment's groups.
    bool IsMatched(ExperimentGroup candidate) const;
    /// `Invalidate` clears it. False if nothing changed; throws `std::out_of_range` for a group that it doesn't have.
    bool SetForceGroup(ExperimentGroup newGroup);
    /// Clears a forced group that the experiment doesn't have. False if nothing changed.
    bool CorrectForceGroup();

    int id = 0;
    std::string experimentName;
    ExperimentGroup forceGroup = ExperimentGroup::Invalidate;
    ExperimentGroup group = ExperimentGroup::Invalidate;

protected:
    bool SyncIdentity(const BasicExperimentConfig& config);
};
BOOST_DESCRIBE_STRUCT(BasicExperiment, (), (id, experimentName, forceGroup, group))

struct LocalExperiment final : BasicExperiment {
    /// A distributed group comes before all others.
    ExperimentGroup Group() const override;
    nimbra::GroupSource GroupSource() const override;
    nimbra::ExperimentMode ExperimentMode() const override { return ExperimentMode::Local; }
    int GroupCount() const override { return static_cast<int>(weights.size()); }

    /// Takes id, name and weights from `config`. False if nothing changed.
    bool Sync(const LocalExpConfig& config);
    /// False if one list of weights is a whole multiple of the other.
    bool IsConflict(const std::vector<int>& otherWeights) const;
    /// Refuses, with a warning, a group that the experiment doesn't have.
    void DistributeGroupTo(ExperimentGroup newGroup);

    /// Those that the group was drawn with.
    std::vector<int> weights;
    /// For this run only.
    ExperimentGroup DistributeGroup = ExperimentGroup::Invalidate;
};
BOOST_DESCRIBE_STRUCT(LocalExperiment, (BasicExperiment), (weights))

/// Its group is `Invalidate` while no variant matches.
struct RemoteExperiment final : BasicExperiment {
    nimbra::ExperimentMode ExperimentMode() const override { return ExperimentMode::Remote; }
    int GroupCount() const override { return static_cast<int>(VariantInfos.size()); }

    /// Takes id, name and variants from `config`. False if nothing that is stored changed.
    bool Sync(const RemoteExpConfig& config);
    /// Clears the groups that the experiment doesn't have. False if nothing changed.
    bool Correct();
    /// The arguments of the present group, as lines of "key=value".
    std::string GetEntriesDesc() const;

    std::vector<VariantInfo> VariantInfos;
};
BOOST_DESCRIBE_STRUCT(RemoteExperiment, (BasicExperiment), ())

}  // namespace vialto::nimbra
