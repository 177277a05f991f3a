/*
 * Records events as finished lines of text and properties as a map, with no subscribers and no
 * statistics. Unlike a list of event objects, the lines keep neither the type of a parameter nor
 * the sensitivity flag.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/analysis/analysis.hpp"
#include "framework/runtime/package.hpp"

namespace vialto::test {

/// An analytics package that is ready at once and only writes down what it is sent.
class RecordingAnalysis final : public nimbra::PackageModule, public nimbra::IAnalysis {
public:
    std::string Id() const override { return "AnalysisModule"; }
    const nimbra::ILogger* Logger() const override { return nullptr; }

    void SendEvent(std::string eventName, bool /*isSensitivity*/, nimbra::EventParameters parameters) override {
        // The name was passed by value, so the line is built in it: "game_win" with levelid 3
        // becomes "game_win levelid=3". Parameters keep the order in which they were sent.
        for (const auto& parameter : parameters) eventName += " " + parameter.key + "=" + parameter.ValueText();
        events.push_back(std::move(eventName));
    }

    void SetUserProperty(std::string key, std::optional<std::string> value) override {
        // No value and an empty value both end up as empty text.
        properties[key] = value.value_or("");
    }

    std::shared_ptr<ICondition> CreateCondition(ConditionFilter filter) override {
        lastFilter = std::move(filter);
        // This pointer refers to the recorder without owning it, so the recorder must outlive each
        // condition it hands out.
        return {std::shared_ptr<void>(), static_cast<ICondition*>(this)};
    }

    // Throwing makes code that subscribes fail at once, rather than wait for events that are never
    // raised.
    Event<const nimbra::EventInfo&>& OnSendEvent() override { throw std::logic_error("Not recorded."); }
    nimbra::IStatisticsProvider& GetStatisticsProvider() override { throw std::logic_error("Not recorded."); }
    nimbra::UserProfile GetUserProfile() const override { return profile; }

    /// As "game_win levelid=3".
    std::vector<std::string> events;
    std::map<std::string, std::string> properties;
    ConditionFilter lastFilter;
    nimbra::UserProfile profile;

private:
    Task<> InitAsync() override {
        SetStatus(nimbra::Status::Initialized);
        co_return;
    }
};

}  // namespace vialto::test
