/*
 * Holds one table row with the colour and the mark of each single log level, and serves both
 * lookups from it with one linear search.
 */
#include "debugconsole/log_entry.hpp"

#include <algorithm>
#include <stdexcept>

#include "base/enum_names.hpp"

namespace vialto::console {
namespace {

struct Look {
    LogLevel level;
    Color color;
    std::string_view mark;
};

constexpr Look kLooks[] = {
    {LogLevel::Verbose, {0.5f, 0.5f, 0.5f, 1}, "【叮嘱】"}, {LogLevel::Debug, Color::White(), "【调试】"},
    {LogLevel::Info, Color::Rgb(0x00FF00), "【信息】"},     {LogLevel::Warning, Color::Rgb(0xFFEB04), "【警告】"},
    {LogLevel::Error, Color::Rgb(0xFF0000), "【错误】"},    {LogLevel::Assert, Color::Rgb(0xFF00FF), "【断言】"},
};

const Look& LookOf(LogLevel level) {
    // The match is exact: a set such as Debug | Info (2 | 4 = 6) equals no row and ends in the
    // throw, not in the look of one of its members.
    const auto* look = std::ranges::find(kLooks, level, &Look::level);
    if (look == std::end(kLooks)) throw std::out_of_range("level: " + EnumName(level));
    return *look;
}

}  // namespace

Color LogLevelExtension::Color(LogLevel level) {
    return LookOf(level).color;
}

std::string_view LogLevelExtension::Mark(LogLevel level) {
    return LookOf(level).mark;
}

}  // namespace vialto::console
