#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vialto::platform {

/// The parameters of an event as the analytics SDKs take them, in order.
using AnalyticsParameters = std::vector<std::pair<std::string, std::variant<std::int64_t, double, std::string>>>;

}  // namespace vialto::platform
