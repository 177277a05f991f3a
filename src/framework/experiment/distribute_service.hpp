#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "framework/archive/object_archive.hpp"
#include "framework/experiment/experiment.hpp"

namespace vialto::nimbra {

/// Whom an entry of the distribution is for. The numbers are sent and stored.
enum class DistributeObject { All, NewUser, OldUser, NewInstallUser, UpgradeUser };

/// The remote value "experiments_distribution". Of two entries for one experiment the later counts.
struct DistributionConfig {
    struct Config {
        std::string experimentName;
        bool enable = false;
        ExperimentGroup distributeGroup = ExperimentGroup::Invalidate;
        DistributeObject distributeObject = DistributeObject::All;

        BOOST_DESCRIBE_CLASS(Config, (), (experimentName, enable, distributeGroup, distributeObject), (), ())
    };

    std::vector<Config> configs;
};
BOOST_DESCRIBE_STRUCT(DistributionConfig, (), (configs))

/// Lets the backend impose groups on local experiments.
class IDistributeService {
public:
    virtual ~IDistributeService() = default;

    /// Stores the fetched distribution. A missing or malformed one leaves the stored one; an empty one clears it.
    virtual void SyncDistribution() = 0;
    /// Applies the stored distribution to the open local experiments, for this run.
    virtual void SyncExperiments() = 0;
};

class FirebaseDistributeService final : public IDistributeService {
public:
    FirebaseDistributeService();

    void SyncDistribution() override;
    void SyncExperiments() override;

private:
    void Store(const std::string& text);

    std::shared_ptr<IJsonArchive<DistributionConfig>> _archive;
};

}  // namespace vialto::nimbra
