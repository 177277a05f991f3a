/*
 * Sends an analytics event through a condition that lets in only the Firebase back end. The sender
 * hands the work to the main thread, where the condition is found on first need and then reused.
 */
#include "mediation/analytics/analysis_module.hpp"

#include <memory>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "framework/analysis/analysis.hpp"
#include "framework/runtime/n.hpp"
#include "mediation/core/mediation_behavior.hpp"

namespace vialto::admux {
namespace {

/// Null in an app without analytics.
nimbra::ICondition* Analysis() {
    // Only a condition that was found is kept, so each call looks again until the analysis service
    // can be resolved. The assignment has no lock; it relies on the sole caller running on the
    // main thread.
    static Immortal<std::shared_ptr<nimbra::ICondition>> condition;
    if (*condition) return condition->get();
    if (auto* analysis = nimbra::N::Resolve<nimbra::IAnalysis>()) {
        *condition =
            analysis->CreateCondition([](nimbra::Platform backEnd) { return backEnd == nimbra::Platform::Firebase; });
    }
    return condition->get();
}

}  // namespace

void AnalysisModule::SendEvent(std::string eventName, bool isSensitivity, nimbra::EventParameters parameters) {
    // The name and parameters move into the task, which may run after the caller has returned. For
    // the same reason exceptions are caught inside it.
    MediationBehavior::RunOnMainThread([name = std::move(eventName), isSensitivity, list = std::move(parameters)] {
        try {
            if (nimbra::ICondition* analysis = Analysis()) analysis->SendEvent(name, isSensitivity, list);
        } catch (...) {
            Log::Error("Analytic error:" + MessageOf(std::current_exception()));
        }
    });
}

}  // namespace vialto::admux
