#include "framework/archive/db_mapping.hpp"

#include <algorithm>
#include <cmath>

#include "base/format.hpp"
#include "base/text.hpp"

namespace vialto::nimbra {

const DbValue* DbResult::Find(const DbRow& row, std::string_view column) const {
    const auto found = std::ranges::find_if(columns, [&](const auto& name) { return EqualsIgnoreCase(name, column); });
    return found == columns.end() ? nullptr : &row[found - columns.begin()];
}

std::int64_t db::AsInteger(const DbValue& value) {
    constexpr double kLimit = 0x1p63;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
    const double real = AsReal(value);
    return std::abs(real) < kLimit ? static_cast<std::int64_t>(real) : 0;
}

double db::AsReal(const DbValue& value) {
    if (const auto* real = std::get_if<double>(&value)) return *real;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
    return ParseDouble(AsText(value)).value_or(0);
}

std::string db::AsText(const DbValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return ToText(*integer);
    if (const auto* real = std::get_if<double>(&value)) return ToText(*real);
    return {};
}

}  // namespace vialto::nimbra
