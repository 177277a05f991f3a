// The text forms of values as they are shown, stored and sent. None depends on the locale.
#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.hpp"
#include "base/enum_names.hpp"

namespace vialto {

/// The shortest text that reads back as the same number: "3", "0.25", "1E-05", "1E+21".
std::string ToText(double value);
std::string ToText(float value);

inline std::string ToText(std::string_view text) {
    return std::string(text);
}

/// A truth value is "True" or "False".
template <std::integral T>
std::string ToText(T value) {
    if constexpr (std::same_as<T, bool>) return value ? "True" : "False";
    return std::to_string(value);
}

template <DescribedEnum E>
std::string ToText(E value) {
    return EnumName(value);
}

/// Exactly `decimals` digits after the point; halves round away from zero.
std::string Fixed(double value, int decimals);

/// Replaces "{0}", "{1}", … in a pattern that comes from data; "{{" and "}}" are braces. A place without an argument
/// stays as it is, so a bad translation can't stop the game. For patterns in code there is `fmt::format`.
std::string FillPattern(std::string_view pattern, std::initializer_list<std::string> arguments);

template <class... Args>
std::string FormatPattern(std::string_view pattern, const Args&... arguments) {
    return FillPattern(pattern, {ToText(arguments)...});
}

/// Replaces yyyy, MM, dd, HH, mm, ss and fff in `pattern`.
std::string FormatTime(WallTime time, std::string_view pattern);
std::string FormatTime(LocalTime time, std::string_view pattern);

/// The reverse of `FormatTime`; nothing if the text doesn't fit the pattern or the calendar.
std::optional<LocalTime> ParseTime(std::string_view text, std::string_view pattern);

}  // namespace vialto
