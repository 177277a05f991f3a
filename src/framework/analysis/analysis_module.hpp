#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/analysis/analysis.hpp"
#include "framework/analysis/analysis_setting.hpp"
#include "framework/runtime/package.hpp"

namespace vialto::nimbra {

class AnalysisServiceBase;

/// Checks and stamps every event, and hands it to Firebase, Facebook and the built-in log, in that order. What is sent
/// before the package has started waits for that, with the stamps of its call.
class AnalysisModule final : public PackageModuleBenchmark<AnalysisSetting>, public IAnalysis {
public:
    AnalysisModule();
    ~AnalysisModule() override;

    std::string Id() const override { return "AnalysisModule"; }

    using ICondition::SendEvent;
    void SendEvent(std::string eventName, bool isSensitivity, EventParameters parameters) override;
    void SetUserProperty(std::string key, std::optional<std::string> value) override;
    std::shared_ptr<ICondition> CreateCondition(ConditionFilter filter) override;
    Event<const EventInfo&>& OnSendEvent() override { return _onSendEvent; }
    UserProfile GetUserProfile() const override;
    IStatisticsProvider& GetStatisticsProvider() override { return *_statistics; }

    /// Tells the listeners, and no back-end, of an event that was sent by other means.
    void Announce(EventInfo event);

private:
    class DynamicCondition;
    using Services = std::vector<AnalysisServiceBase*>;

    Task<> InitAsync() override;
    void SetupPeriodEvents(const std::vector<ConfigKeyValue>& rules);
    /// True if the event's period of reporting is over.
    bool IsFilter(const std::string& eventName) const;

    Services ServicesFor(const ConditionFilter& filter) const;
    void Send(const ConditionFilter& filter, EventInfo event);
    Task<> FanOut(Services services, EventInfo event);
    Task<> SetProperty(ConditionFilter filter, PropertyInfo property);

    std::vector<std::unique_ptr<AnalysisServiceBase>> _services;
    IStatisticsProvider* _statistics = nullptr;
    std::map<std::string, ConfigKeyValue> _filterEntries;
    std::deque<std::pair<Services, PropertyInfo>> _waitingProperties;
    Event<const EventInfo&> _onSendEvent;
};

}  // namespace vialto::nimbra
