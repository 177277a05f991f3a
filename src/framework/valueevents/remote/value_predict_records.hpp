// What the value prediction is told, answered and keeps. Field names are the remote and stored keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "base/json.hpp"
#include "framework/valueevents/remote/remote_control.hpp"

namespace vialto::nimbra {

/// The remote switch.
struct ValuePredictCondition {
    bool Enable() const;
    /// Lists aren't compared: a condition that has one is always taken for news.
    bool IsKnownToEqual(const ValuePredictCondition& other) const;

    std::optional<std::string> enable;
    /// The analytics events to count.
    std::optional<std::vector<std::string>> custom_events;
};
BOOST_DESCRIBE_STRUCT(ValuePredictCondition, (), (enable, custom_events))

/// The weights of one rule key. A negative rate is one that wasn't given.
struct EventConfig final : IReportConfig {
    static constexpr float kNotGiven = -1;

    static EventConfig FromDictionary(const Json& object);
    /// The valid entries of a list. Anything else has none.
    static std::vector<EventConfig> ParseEventConfigs(const Json& value);

    std::optional<float> ValueRate() const override;
    std::optional<float> MultiShotsRate() const override;
    bool IsValid() const { return !eventKey.empty() && (ValueRate() || MultiShotsRate()); }

    std::string eventKey;
    float valueRate = kNotGiven;
    float multiShotsRate = kNotGiven;
};
BOOST_DESCRIBE_STRUCT(EventConfig, (), (eventKey, valueRate, multiShotsRate))

struct EventWeights {
    using List = std::optional<std::vector<EventConfig>>;

    List CoreEventConfig;
    List UserValueEventConfig;
    List UserValueIaapConfig;
};
BOOST_DESCRIBE_STRUCT(EventWeights, (), (CoreEventConfig, UserValueEventConfig, UserValueIaapConfig))

/// Only those who were new when they were first looked at take part.
enum class PredictSupport { Undecided = 0, TakesPart = 1, Excluded = 2 };

struct ValuePredictRecord : EventWeights {
    PredictSupport Support = PredictSupport::Undecided;
    /// The weights for `PredictDay` were received.
    bool Status = false;
    int PredictDay = 0;
};
BOOST_DESCRIBE_STRUCT(ValuePredictRecord, (EventWeights), (Support, Status, PredictDay))

struct ValuePredictResponse {
    /// Nothing unless `text` is a JSON object. Members that can't be read count as missing.
    static std::optional<ValuePredictResponse> FromJson(std::string_view text);

    int Code = -1;
    std::string Message;
    bool Success = false;
    EventWeights Weights;
};

}  // namespace vialto::nimbra
