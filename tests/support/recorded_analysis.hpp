#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "framework/analysis/analysis.hpp"
#include "framework/runtime/package.hpp"

namespace vialto::test {

/// An analytics package that only remembers what it is sent.
class RecordedAnalysis final : public nimbra::PackageModule, public nimbra::IAnalysis {
public:
    std::string Id() const override { return "AnalysisModule"; }
    const nimbra::ILogger* Logger() const override { return nullptr; }

    void SendEvent(std::string eventName, bool isSensitivity, nimbra::EventParameters parameters) override;
    void SetUserProperty(std::string key, std::optional<std::string> value) override;
    std::shared_ptr<ICondition> CreateCondition(ConditionFilter conditionFilter) override;
    Event<const nimbra::EventInfo&>& OnSendEvent() override { return _onSendEvent; }
    nimbra::UserProfile GetUserProfile() const override { return profile; }
    /// Throws: there is no event log.
    nimbra::IStatisticsProvider& GetStatisticsProvider() override;

    /// The parameters of each event of that name, as an object in their order.
    std::vector<Json> Sent(std::string_view eventName) const;
    /// Every event, as "game_win levelid=3".
    std::vector<std::string> Lines() const;

    std::vector<nimbra::EventInfo> events;
    std::map<std::string, std::string> properties;
    /// That of the latest condition.
    ConditionFilter filter;
    nimbra::UserProfile profile;
    /// Called as each property is set, on the caller's thread, so that a test can let other threads run at that moment.
    std::function<void(const std::string& key)> onProperty;

private:
    Task<> InitAsync() override;

    Event<const nimbra::EventInfo&> _onSendEvent;
};

}  // namespace vialto::test
