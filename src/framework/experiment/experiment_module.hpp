#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/experiment/distribute_service.hpp"
#include "framework/experiment/experiment_records.hpp"
#include "framework/experiment/experiment_settings.hpp"
#include "framework/runtime/package.hpp"

namespace vialto::nimbra {

/// Opens the configured experiments at start-up and reports the player's groups to analytics. If the start fails, the
/// player is in no group for this run. The operations are described in experiment_client.hpp.
class ExperimentModule final : public PackageModuleBenchmark2<ExperimentSettings>,
                               public IGroupExperiment,
                               public ILoggerProvider {
public:
    std::string Id() const override { return "ExperimentModule"; }
    nimbra::Logger Provider() const override;

    ExperimentGroup WhichGroup(std::string_view name) const override;
    std::vector<std::shared_ptr<IExperiment>> GetAllOpenedExperiments() const;
    std::shared_ptr<LocalExperiment> GetLocalExperiment(std::string_view name) const;

    void SwitchExperimentIntoGroupForce(const std::string& name, ExperimentGroup group, const std::string& referrer,
                                        bool serialized = true);
    /// Reports an open experiment's group, and the list of all, anew.
    void OnExperimentGroupChanged(const IExperiment& experiment, const std::string& referrer) const;
    void CloseExperiment(std::string_view name);

    void OpenExperimentsPanel() const { OnOpenPanelEvent.Raise(); }
    /// The debug console, a higher library, answers it by showing the panel.
    Event<> OnOpenPanelEvent;

private:
    Task<> InitAsync() override;
    Task<> OpenLocalExperiments(InitialConfiguration configuration);
    void OpenRemoteExperiments(const InitialConfiguration& configuration);
    void ReportAllGroups() const;
    void PublishGroups() const;

    void Put(std::shared_ptr<BasicExperiment> experiment);
    std::shared_ptr<BasicExperiment> Find(std::string_view name) const;

    /// In the order they were opened.
    std::vector<std::shared_ptr<BasicExperiment>> _experiments;
    std::unique_ptr<IDistributeService> _distribution;
    Subscription _fetchSucceeded;
};

}  // namespace vialto::nimbra
