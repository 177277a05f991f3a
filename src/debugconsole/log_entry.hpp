#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <boost/describe/enum.hpp>

#include "base/color.hpp"

namespace vialto::console {

/// A line has one level; a filter takes a set of them.
enum class LogLevel { Verbose = 1, Debug = 2, Info = 4, Warning = 8, Error = 16, Assert = 32 };
BOOST_DESCRIBE_ENUM(LogLevel, Verbose, Debug, Info, Warning, Error, Assert)

inline constexpr auto kEveryLogLevel = static_cast<LogLevel>(63);

constexpr LogLevel operator|(LogLevel left, LogLevel right) {
    return static_cast<LogLevel>(static_cast<int>(left) | static_cast<int>(right));
}

/// How a level is shown. Both throw `std::out_of_range` unless given exactly one.
struct LogLevelExtension {
    static vialto::Color Color(LogLevel level);
    static std::string_view Mark(LogLevel level);
};

struct LogEntry {
    LogLevel level = LogLevel::Verbose;
    /// Empty for the engine's lines.
    std::string tag;
    /// The local time of day, "HH:mm:ss.fff".
    std::string datetime;
    std::string message;
    std::optional<std::string> stacktrace;
    /// True for the engine's lines, false for the framework logger's.
    bool debugLog = false;
};

}  // namespace vialto::console
