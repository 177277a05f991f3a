// Names of enumerations declared with BOOST_DESCRIBE_ENUM or BOOST_DEFINE_ENUM_CLASS.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

namespace vialto {

template <class E>
concept DescribedEnum = boost::describe::has_describe_enumerators<E>::value;

/// The enumerator's name, or its number if it has none.
template <DescribedEnum E>
std::string EnumName(E value) {
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name ? std::string(name) : std::to_string(static_cast<long long>(value));
}

/// The enumerator with exactly this name.
template <DescribedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    std::optional<E> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto enumerator) {
        if (name == enumerator.name) found = enumerator.value;
    });
    return found;
}

/// Every enumerator, in the order described.
template <DescribedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto enumerator) { values.push_back(enumerator.value); });
    return values;
}

}  // namespace vialto
