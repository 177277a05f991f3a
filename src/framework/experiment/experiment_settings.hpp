#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/experiment/experiment_config.hpp"
#include "framework/runtime/settings.hpp"

namespace vialto::nimbra {

class IDistributeService;
struct InitialConfiguration;

/// What `InitialConfiguration::DynamicExperimentEvent` is given; valid during that call.
struct ExperimentHandle {
    const InitialConfiguration& configuration;
    IDistributeService& distribution;
};

/// The hooks of the package's start. Each is optional.
struct InitialConfiguration {
    int ExecuteMigrateGroup(const std::string& name) const { return MigrateEvent ? MigrateEvent(name) : 0; }
    bool ExecuteFilter(const std::string& name) const { return !FilterEvent || FilterEvent(name); }

    /// The group, from 1, to carry over into a local experiment that has no record yet.
    std::function<int(const std::string& name)> MigrateEvent;
    /// False keeps an experiment closed.
    std::function<bool(const std::string& name)> FilterEvent;
    /// Called once, when all experiments are open.
    std::function<void(const ExperimentHandle& handle)> DynamicExperimentEvent;
    /// How long to wait for the first remote fetch. Negative is without limit.
    int64_t RemoteTimeoutInMs = -1;
};

class IInitConfigurationProvider {
public:
    virtual ~IInitConfigurationProvider() = default;
    virtual InitialConfiguration Provide() const = 0;
};

/// `Debug` reads remote values from the debug source, which never distributes groups.
struct ExperimentSettings final : PackageModuleSettings2<ExperimentSettings> {
    /// The analytics user property that lists all groups.
    std::string CustomReportProperty = "game_model";
    std::optional<std::vector<LocalExpConfig>> LocalExperiments;
    std::vector<RemoteExpConfig> RemoteExperiments;
    /// Without one the start has no hooks, and waits for the fetch.
    std::shared_ptr<IInitConfigurationProvider> InitProvider;

    std::string ToString() const override {
        return FormatPattern("CustomReportProperty: {0}\nLocalExperiments: {1}\n RemoteExperiments: {2}",
                             CustomReportProperty, LocalExperiments ? ListText(*LocalExperiments) : "",
                             ListText(RemoteExperiments));
    }
};
BOOST_DESCRIBE_STRUCT(ExperimentSettings, (PackageModuleSettings2<ExperimentSettings>),
                      (CustomReportProperty, LocalExperiments, RemoteExperiments))

}  // namespace vialto::nimbra
