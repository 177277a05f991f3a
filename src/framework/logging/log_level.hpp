#pragma once

#include <string>

#include "base/format.hpp"

namespace vialto::nimbra {

/// The level of one line, or the set of levels that a logger lets through.
enum class LogLevel { None = 0, Debug = 1, Info = 2, Warn = 4, Error = 8, Fatal = 16, All = -1 };

struct LogLevels {
    static constexpr LogLevel Default = LogLevel::All;
};

constexpr LogLevel operator|(LogLevel left, LogLevel right) {
    return static_cast<LogLevel>(static_cast<int>(left) | static_cast<int>(right));
}

/// True if the two sets share a level.
constexpr bool HasAny(LogLevel mask, LogLevel levels) {
    return (static_cast<int>(mask) & static_cast<int>(levels)) != 0;
}

// The overload below must not hide the general ones from code in this namespace.
using vialto::ToText;

/// "All", "None", or the flags from the lowest up: "Info, Warn".
std::string ToText(LogLevel mask);

}  // namespace vialto::nimbra
