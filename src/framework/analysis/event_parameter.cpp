/*
 * Writes a parameter as text, `ToString` putting the key and the kind before what `ValueText`
 * gives.
 */
#include "framework/analysis/event_parameter.hpp"

#include <array>

#include <fmt/format.h>

namespace vialto::nimbra {

std::string EventParameter::ValueText() const {
    return std::visit([](const auto& typed) { return ToText(typed); }, value);
}

std::string EventParameter::ToString() const {
    // Same order as the alternatives of `Value`, whose index picks the name.
    constexpr std::array kTypeNames{"Int64", "Double", "String"};
    return fmt::format("{}({}): {}", key, kTypeNames.at(value.index()), ValueText());
}

}  // namespace vialto::nimbra
