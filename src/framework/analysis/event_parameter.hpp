#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/format.hpp"
#include "framework/analysis/format_decimal.hpp"

namespace vialto::nimbra {

/// One parameter of an analytics event, usually written as `{"level", 3}`.
///
/// Whole numbers become 64-bit integers and the others doubles. Anything else becomes its text: "True" or "False",
/// an enumerator's name, "null" for what is absent.
struct EventParameter {
    using Value = std::variant<std::int64_t, double, std::string>;

    template <class T>
    EventParameter(std::string name, const T& given) : key(std::move(name)), value(ToValue(given)) {}

    /// The value as text, whatever its kind.
    std::string ValueText() const;
    /// "level(Int64): 3".
    std::string ToString() const;

    friend bool operator==(const EventParameter&, const EventParameter&) = default;

    std::string key;
    Value value;

private:
    template <class T>
    static Value ToValue(const T& given) {
        if constexpr (std::is_same_v<T, Value>) {
            return given;
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            return static_cast<std::int64_t>(given);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<double>(given);
        } else if constexpr (std::is_same_v<T, FormatDecimal>) {
            return given.text;
        } else if constexpr (std::is_null_pointer_v<T> || std::is_same_v<T, std::nullopt_t>) {
            return std::string("null");
        } else if constexpr (requires { given.has_value(); }) {
            return given ? ToValue(*given) : ToValue(nullptr);
        } else {
            return ToText(given);
        }
    }
};

using EventParameters = std::vector<EventParameter>;

}  // namespace vialto::nimbra
