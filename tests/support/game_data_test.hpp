#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "base/subscription.hpp"
#include "framework/analysis/analysis.hpp"
#include "support/framework_test.hpp"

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
    nimbra::UserProfile GetUserProfile() const override { return {}; }
    /// Throws: there is no event log.
    nimbra::IStatisticsProvider& GetStatisticsProvider() override;

    /// The parameters of each event of that name, as an object in their order.
    std::vector<Json> Sent(std::string_view eventName) const;

    std::vector<nimbra::EventInfo> events;
    std::map<std::string, std::string> properties;
    /// That of the latest condition.
    ConditionFilter filter;

private:
    Task<> InitAsync() override;

    Event<const nimbra::EventInfo&> _onSendEvent;
};

/// A test of the game with a new profile, recorded analytics, and experiment groups that the test sets before they are
/// first asked for. No catalog is loaded.
class GameDataTest : public FrameworkTest {
protected:
    GameDataTest();

    RecordedAnalysis& Analytics() const { return _analytics; }
    void JoinExperiment(const std::string& name, nimbra::ExperimentGroup group) { _experiments.groups[name] = group; }

    /// What has been written to the engine's log, which is the game's too.
    std::vector<std::string>& GameLog() { return _gameLog; }

    /// Lets the profile's archives finish writing and closes them, so that a config made afterwards reads the files as
    /// the next launch would. `GameArchive` must not be changed any more.
    static void CloseProfile();

private:
    RecordedAnalysis& _analytics;
    FixedExperiments& _experiments;
    std::vector<std::string> _gameLog;
    Subscription _logListener;
};

}  // namespace vialto::test
