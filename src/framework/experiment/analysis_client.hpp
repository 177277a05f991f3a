#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/analysis/analysis.hpp"
#include "framework/experiment/experiment.hpp"

namespace vialto::nimbra {

/// What the experiments tell analytics.
class AnalysisClient {
public:
    /// Throws `std::logic_error` if there is no analytics package.
    static IAnalysis& Analysis();

    /// Sends an event whose one parameter is "exp".
    static void SendExpEvent(std::string eventName, const std::string& exp);
    /// Sends "join_exp".
    static void ReportExpGroup(const IExperiment& experiment, const std::string& referrer);

    /// The id and the group's letter, "12b"; "40n" for a remote experiment without a group. A local one without a group
    /// throws `std::logic_error`.
    static std::string GetReportingMsg(const IExperiment& experiment);
};

struct ExperimentCoder {
    /// Their reporting texts without repeats: "6a_11b_12a".
    static std::string EncodeExperiments(const std::vector<std::shared_ptr<IExperiment>>& experiments);
};

}  // namespace vialto::nimbra
