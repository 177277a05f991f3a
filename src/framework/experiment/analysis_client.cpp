/*
 * Turns experiments into the short texts that analytics receives and sends the events that carry
 * them. GetReportingMsg builds the text for one experiment; ReportExpGroup sends it on its own,
 * and EncodeExperiments joins those of a whole list.
 */
#include "framework/experiment/analysis_client.hpp"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "base/text.hpp"
#include "framework/experiment/experiment_log.hpp"
#include "framework/runtime/game_context.hpp"

namespace vialto::nimbra {

IAnalysis& AnalysisClient::Analysis() {
    auto* analysis = GameContext::Resolve<IAnalysis>();
    if (!analysis) throw std::logic_error("Experiments need the analytics package.");
    return *analysis;
}

void AnalysisClient::SendExpEvent(std::string eventName, const std::string& exp) {
    Analysis().SendEvent(std::move(eventName), {{"exp", exp}});
}

void AnalysisClient::ReportExpGroup(const IExperiment& experiment, const std::string& referrer) {
    const std::string source = EnumName(experiment.GroupSource());
    // GetReportingMsg throws before anything is sent, so a local experiment without a group leaves
    // neither an event nor the log line below.
    Analysis().SendEvent("join_exp",
                         {{"current_group", GetReportingMsg(experiment)}, {"source", source}, {"referrer", referrer}});
    ExperimentLog().Info(fmt::format("Experiment:[name:{},id:{}] is grouped into {},grouped by {}", experiment.Name(),
                                     experiment.Id(), EnumName(experiment.Group()), source));
}

std::string AnalysisClient::GetReportingMsg(const IExperiment& experiment) {
    const bool grouped = experiment.Group() != ExperimentGroup::Invalidate;
    if (!grouped && experiment.ExperimentMode() == ExperimentMode::Local) {
        throw std::logic_error("Local experiment can not be group to [ExperimentGroup.Invalidate].");
    }
    // Id 12 in group B gives "12b".
    return ToText(experiment.Id()) + (grouped ? ToLower(EnumName(experiment.Group())) : "n");
}

// Texts keep the order in which they first appear: 6a, 11b, 6a becomes "6a_11b". One local
// experiment without a group makes the whole call throw.
std::string ExperimentCoder::EncodeExperiments(const std::vector<std::shared_ptr<IExperiment>>& experiments) {
    std::vector<std::string> texts;
    for (const auto& experiment : experiments) {
        std::string text = AnalysisClient::GetReportingMsg(*experiment);
        if (std::ranges::count(texts, text) == 0) texts.push_back(std::move(text));
    }
    return Join(texts, "_");
}

}  // namespace vialto::nimbra
