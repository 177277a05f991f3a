/*
 * Sends the game's events and user properties through one condition object, which is made from the
 * analytics package on first use and then shared. Listening takes another path: `AddSendEvent`
 * subscribes at the package itself, so the condition's filter doesn't apply to it.
 */
#include "game/data/analysis_manager.hpp"

#include <memory>
#include <utility>

#include "base/immortal.hpp"
#include "framework/analysis/analysis.hpp"
#include "framework/runtime/game_context.hpp"

namespace vialto::game {
namespace {

using nimbra::GameContext;
using nimbra::IAnalysis;

nimbra::ICondition* Analysis() {
    static Immortal<std::shared_ptr<nimbra::ICondition>> condition;
    // Only success is remembered. While the package can't be resolved this gives null, the caller
    // drops its event, and the next call tries again.
    if (!*condition) {
        if (IAnalysis* package = GameContext::Resolve<IAnalysis>()) {
            *condition = package->CreateCondition(
                [](nimbra::Platform backEnd) { return backEnd != nimbra::Platform::Facebook; });
        }
    }
    return condition->get();
}

}  // namespace

void AnalysisManager::SendNormalEvent(std::string eventName, nimbra::EventParameters parameters) {
    if (auto* analysis = Analysis()) analysis->SendEvent(std::move(eventName), false, std::move(parameters));
}

void AnalysisManager::SendSensitivityEvent(std::string eventName, nimbra::EventParameters parameters) {
    // The flag alone sets this apart from `SendNormalEvent`, which passes false.
    if (auto* analysis = Analysis()) analysis->SendEvent(std::move(eventName), true, std::move(parameters));
}

void AnalysisManager::SetUserProperty(std::string key, std::string value) {
    if (auto* analysis = Analysis()) analysis->SetUserProperty(std::move(key), std::move(value));
}

Subscription AnalysisManager::AddSendEvent(std::function<void(const nimbra::EventInfo&)> handler) {
    IAnalysis* package = GameContext::Resolve<IAnalysis>();
    // Without the package the handler is dropped and the subscription is empty; nothing subscribes
    // it later, so the caller has to add it again.
    return package ? package->OnSendEvent().Subscribe(std::move(handler)) : Subscription();
}

}  // namespace vialto::game
