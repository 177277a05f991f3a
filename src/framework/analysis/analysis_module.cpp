#include "framework/analysis/analysis_module.hpp"

#include "base/random.hpp"
#include "base/task_tools.hpp"
#include "framework/analysis/android_platform_service.hpp"
#include "framework/analysis/built_in_log_service.hpp"
#include "framework/analysis/event_utility.hpp"
#include "framework/analysis/facebook_service.hpp"
#include "framework/analysis/firebase_service.hpp"
#include "framework/analysis/incidental_core_event_client.hpp"
#include "framework/analysis/profile_editor.hpp"
#include "framework/runtime/n.hpp"

namespace vialto::nimbra {
namespace {

void Stamp(EventParameters& parameters) {
    const std::string network = PlatformApplication::Application().GetNetwork();
    parameters.emplace_back(EventInfo::kNetStatus, network.empty() ? "network-unknown" : network);
    parameters.emplace_back(EventInfo::kTimestamp, TimeUtil::TimeMilliseconds());
    parameters.emplace_back(EventInfo::kEventId, Random::Guid());
}

}  // namespace

class AnalysisModule::DynamicCondition final : public ICondition {
public:
    DynamicCondition(AnalysisModule& module, ConditionFilter filter) : _module(module), _filter(std::move(filter)) {}

    void SendEvent(std::string eventName, bool isSensitivity, EventParameters parameters) override {
        _module->Send(_filter, {std::move(eventName), isSensitivity, std::move(parameters)});
    }

    void SetUserProperty(std::string key, std::optional<std::string> value) override {
        _module->SetProperty(_filter, {std::move(key), std::move(value)});
    }

private:
    Handle<AnalysisModule> _module;
    ConditionFilter _filter;
};

AnalysisModule::AnalysisModule() {
    auto builtInLog = std::make_unique<BuiltInLogService>(*this);
    _statistics = builtInLog.get();
    _services.push_back(std::make_unique<analysis::FirebaseService>(*this));
    _services.push_back(std::make_unique<FacebookService>(*this));
    _services.push_back(std::move(builtInLog));
}

AnalysisModule::~AnalysisModule() = default;

Task<> AnalysisModule::InitAsync() {
    SetupPeriodEvents(PackageSettings().PeriodicReportConfiguration);
    const Task<bool> firstOpen = ProfileEditor::Initialize();
    // The back-ends start even without a profile, or whoever waits for them would wait for ever.
    co_await FromCallback([&](TaskSource<> ended) { firstOpen.OnCompleted([ended] { ended.SetResult(); }); });
    for (const auto& service : _services) service->Init();
    IncidentalCoreEventClient::StartAnalysis(*this, firstOpen.Result());
    SetStatus(Status::Initialized);
}

void AnalysisModule::SetupPeriodEvents(const std::vector<ConfigKeyValue>& rules) {
    _filterEntries.clear();
    for (const ConfigKeyValue& rule : rules) {
        if (rule.IsValid()) _filterEntries[rule.Key] = rule;
    }
}

bool AnalysisModule::IsFilter(const std::string& eventName) const {
    const auto rule = _filterEntries.find(eventName);
    return rule != _filterEntries.end() && !PeriodCondition::Test(rule->second);
}

void AnalysisModule::SendEvent(std::string eventName, bool isSensitivity, EventParameters parameters) {
    Send(nullptr, {std::move(eventName), isSensitivity, std::move(parameters)});
}

void AnalysisModule::SetUserProperty(std::string key, std::optional<std::string> value) {
    SetProperty(nullptr, {std::move(key), std::move(value)});
}

std::shared_ptr<ICondition> AnalysisModule::CreateCondition(ConditionFilter filter) {
    if (filter) return std::make_shared<DynamicCondition>(*this, std::move(filter));
    return {std::shared_ptr<void>(), static_cast<ICondition*>(this)};  // Not owning: the registry does that.
}

UserProfile AnalysisModule::GetUserProfile() const {
    return ProfileEditor::GetProfile();
}

void AnalysisModule::Announce(EventInfo event) {
    FanOut({}, std::move(event));
}

AnalysisModule::Services AnalysisModule::ServicesFor(const ConditionFilter& filter) const {
    Services services;
    for (const auto& service : _services) {
        const Platform platform = service->GetPlatform();
        if (!filter || platform == Platform::BuiltInLog || filter(platform)) services.push_back(service.get());
    }
    return services;
}

void AnalysisModule::Send(const ConditionFilter& filter, EventInfo event) {
    EventUtility::CheckEvent(event.eventName, event.parameters);
    if (IsFilter(event.eventName)) return;
    Stamp(event.parameters);
    FanOut(ServicesFor(filter), std::move(event));
}

Task<> AnalysisModule::FanOut(Services services, EventInfo event) {
    co_await InitTask();
    for (AnalysisServiceBase* service : services) service->ReceiveEvent(event);
    _onSendEvent.Raise(event);
}

Task<> AnalysisModule::SetProperty(ConditionFilter filter, PropertyInfo property) {
    EventUtility::CheckUserProperty(property.key, property.value);
    // Unlike events, properties keep their order: one that overtook would then be overwritten by an older value.
    _waitingProperties.emplace_back(ServicesFor(filter), std::move(property));
    co_await InitTask();
    // One at a time, so that a back-end which throws loses only that one: the next caller goes on with the rest.
    while (!_waitingProperties.empty()) {
        const auto [services, waiting] = std::move(_waitingProperties.front());
        _waitingProperties.pop_front();
        for (AnalysisServiceBase* service : services) service->ReceiveUserProperty(waiting);
    }
}

}  // namespace vialto::nimbra
