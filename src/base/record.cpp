/*
 * Checks and converts single JSON values for the record templates. Errors gain a field name at
 * each level, as in "reward: coins: expected a number, found string".
 */
#include "base/record.hpp"

#include <cmath>

#include <fmt/format.h>

#include "base/text.hpp"

namespace vialto::detail {

void ExpectKind(bool matches, std::string_view expected, const Json& json) {
    if (!matches) throw JsonError(fmt::format("expected {}, found {}", expected, json.type_name()));
}

void ThrowInField(std::string_view key, const JsonError& error) {
    throw JsonError(fmt::format("{}: {}", key, error.what()));
}

int64_t ReadInteger(const Json& json, int64_t min, int64_t max) {
    const double rough = ReadNumber(json);
    // The unsigned case comes first because `is_number_integer` is true for it too, and 2^63 would
    // turn negative as an `int64_t`. A fraction loses its decimals, 2.7 giving 2, and NaN fails
    // the comparison.
    const bool fits = json.is_number_unsigned() ? std::in_range<int64_t>(json.get<uint64_t>())
                                                : json.is_number_integer() || std::abs(rough) < 0x1p63;
    if (fits) {
        const auto value = json.get<int64_t>();
        if (value >= min && value <= max) return value;
    }
    throw JsonError(fmt::format("{} is out of range", DumpJson(json)));
}

double ReadNumber(const Json& json) {
    ExpectKind(json.is_number(), "a number", json);
    return json.get<double>();
}

Color ReadColor(const Json& json) {
    const auto color = Color::Parse(FromJson<std::string>(json));
    ExpectKind(color.has_value(), "a colour", json);
    return *color;
}

Vec2 ReadVec2(const Json& json) {
    ExpectKind(json.is_array() && json.size() == 2, "a list of two numbers", json);
    return {ReadNumber(json[0]), ReadNumber(json[1])};
}

double Widen(float value) {
    // Casting 0.1f directly would give 0.10000000149; its shortest text, "0.1", reads back as 0.1.
    return ParseDouble(fmt::to_string(value)).value_or(value);
}

}  // namespace vialto::detail
