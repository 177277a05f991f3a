#pragma once

#include "base/json.hpp"
#include "platform/analytics_parameters.hpp"

namespace vialto::desktop {

/// An event's parameters as the journal shows them.
inline Json ParametersJson(const platform::AnalyticsParameters& parameters) {
    Json json = Json::object();
    for (const auto& [key, value] : parameters)
        json[key] = std::visit([](const auto& typed) { return Json(typed); }, value);
    return json;
}

}  // namespace vialto::desktop
