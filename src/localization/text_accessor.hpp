#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "localization/locale_source.hpp"

namespace vialto::localization {

/// A function that gives a text, callable with arguments that a component holds as texts.
struct TextAccessor {
    enum class Parameter { Integer, Real, Bool, Character, Text };
    using Value = std::variant<int64_t, double, bool, char32_t, std::string>;

    /// Gives nothing when the arguments don't fit the parameters in number or kind. Throws `std::invalid_argument` for
    /// one that holds a number but isn't one, such as "12a".
    std::optional<std::string> Invoke(const Arguments& args) const;

    std::vector<Parameter> parameters;
    std::function<std::optional<std::string>(const std::vector<Value>&)> call;
};

}  // namespace vialto::localization
