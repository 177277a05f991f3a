#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vialto::nimbra {

using ByteArray = std::vector<std::uint8_t>;

/// A value of a preference file. The order is the file format: a value's type id is its index plus one.
using PreferenceValue = std::variant<bool, std::int32_t, float, std::int64_t, double, std::string, ByteArray>;

using PreferenceEntry = std::pair<std::string, PreferenceValue>;

}  // namespace vialto::nimbra
