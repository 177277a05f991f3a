#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "framework/analysis/event_parameter.hpp"

namespace vialto::admux {

/// Where in the game an ad is shown. The setters chain, and a value stays until it is set again.
class LocalExtraParams {
public:
    LocalExtraParams& ActivityName(std::string name) { return Set(_activityName, std::move(name)); }
    LocalExtraParams& ActivityId(int64_t id) { return Set(_activityId, id); }
    LocalExtraParams& LevelId(int64_t id) { return Set(_levelId, id); }
    LocalExtraParams& RankId(int64_t id) { return Set(_rankId, id); }
    LocalExtraParams& LevelStartConfig(std::string config) { return Set(_levelStartConfig, std::move(config)); }

    /// What is set, as parameters of the ad events.
    nimbra::EventParameters BuildDataForAnalytics() const;
    /// The JSON object that AppLovin hands to our backend with an impression.
    std::string BuildDataForCustomData() const;

private:
    template <class T>
    LocalExtraParams& Set(std::optional<T>& field, T value) {
        field = std::move(value);
        return *this;
    }

    std::optional<std::string> _activityName;
    std::optional<int64_t> _activityId;
    std::optional<int64_t> _levelId;
    std::optional<int64_t> _rankId;
    std::optional<std::string> _levelStartConfig;
};

}  // namespace vialto::admux
