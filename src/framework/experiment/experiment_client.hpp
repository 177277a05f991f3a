#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/experiment/experiment.hpp"

namespace vialto::nimbra {

struct LocalExperiment;

/// The game's way to the experiments package. Without that package no experiment is open. Main thread only.
class ExperimentClient {
public:
    static constexpr int MinIdInclude = 1;
    static constexpr int MaxIDExclude = 1000;

    static bool IsInitialized();
    /// `Invalidate` if no such experiment is open for this player, and until the package is initialized.
    static ExperimentGroup WhichGroup(std::string_view name);

    /// In the order they were opened: the local ones first.
    static std::vector<std::shared_ptr<IExperiment>> GetAllOpenedExperiments();
    /// Null unless it is open and local. Also answers while the package starts.
    static std::shared_ptr<LocalExperiment> GetLocalExperiment(std::string_view name);
    /// The id and the group's letter, as analytics gets them: "12b".
    static std::string GetReportingMsg(const IExperiment& experiment);

    // For the debug console.

    /// Forces a group, or with `Invalidate` stops forcing one, and reports the change. It lasts beyond this run if
    /// `serialized`. Throws if the experiment isn't open or has no such group.
    static void SwitchExperimentIntoGroupForce(const std::string& name, ExperimentGroup group,
                                               const std::string& referrer, bool serialized = true);
    /// Closes it and deletes its record, so that the next start opens it afresh.
    static void CloseExperiment(std::string_view name);
    static void OpenExperimentsPanel();
};

}  // namespace vialto::nimbra
