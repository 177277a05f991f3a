#include "framework/valueevents/remote/value_predict_records.hpp"

#include "base/format.hpp"
#include "base/text.hpp"
#include "framework/valueevents/remote/remote_utility.hpp"

namespace vialto::nimbra {
namespace {

/// Null if it is missing, or `object` is no object.
Json Member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? Json() : *found;
}

std::string TextForm(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_boolean()) return ToText(value.get<bool>());
    return value.is_string() ? value.get<std::string>() : DumpJson(value);
}

std::optional<float> IfGiven(float rate) {
    return rate >= 0 ? std::optional(rate) : std::nullopt;
}

}  // namespace

bool ValuePredictCondition::Enable() const {
    return enable && EqualsIgnoreCase(*enable, "true");
}

bool ValuePredictCondition::IsKnownToEqual(const ValuePredictCondition& other) const {
    return enable == other.enable && !custom_events && !other.custom_events;
}

EventConfig EventConfig::FromDictionary(const Json& object) {
    EventConfig config;
    config.eventKey = TextForm(Member(object, "event_key"));
    config.valueRate = CultureInfoUtility::Try2Float(Member(object, "value_rate"), kNotGiven);
    config.multiShotsRate = CultureInfoUtility::Try2Float(Member(object, "multi_shots_rate"), kNotGiven);
    return config;
}

std::vector<EventConfig> EventConfig::ParseEventConfigs(const Json& value) {
    std::vector<EventConfig> configs;
    if (!value.is_array()) return configs;
    for (const Json& item : value) {
        if (EventConfig config = FromDictionary(item); config.IsValid()) configs.push_back(std::move(config));
    }
    return configs;
}

std::optional<float> EventConfig::ValueRate() const {
    return IfGiven(valueRate);
}

std::optional<float> EventConfig::MultiShotsRate() const {
    return IfGiven(multiShotsRate);
}

std::optional<ValuePredictResponse> ValuePredictResponse::FromJson(std::string_view text) {
    Json reply;
    try {
        reply = ParseJson(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
    if (!reply.is_object()) return std::nullopt;

    ValuePredictResponse response;
    response.Code = CultureInfoUtility::Try2Int(Member(reply, "error_code"), response.Code);
    response.Success = TextForm(Member(reply, "status")) == "success";
    response.Message = TextForm(Member(reply, "msg"));
    if (const Json weights = Member(reply, "events_weight"); weights.is_object()) {
        response.Weights.CoreEventConfig = EventConfig::ParseEventConfigs(Member(weights, "core_event_config"));
        response.Weights.UserValueEventConfig =
            EventConfig::ParseEventConfigs(Member(weights, "user_value_event_config"));
        response.Weights.UserValueIaapConfig =
            EventConfig::ParseEventConfigs(Member(weights, "user_value_iaap_config"));
    }
    return response;
}

}  // namespace vialto::nimbra
