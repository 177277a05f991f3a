#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.hpp"
#include "base/log.hpp"
#include "debugconsole/log_entry.hpp"
#include "framework/logging/log_adapter.hpp"

namespace vialto::console {

struct LogFilter {
    LogLevel levels = kEveryLogLevel;
    /// Looked for in tag and message, case-sensitively. Blank lets every line through.
    std::string search;
    /// Also takes the lines that `search` matches as a pattern, if it is one.
    bool isRegex = false;
    /// Whether to take the framework logger's lines, and the engine's.
    bool virtualLog = true;
    bool debugLog = true;

    /// Why `search` is no pattern, if it is meant to be one.
    std::optional<std::string> PatternError() const;

    bool operator==(const LogFilter&) const = default;
};

/// The log lines that the debug console shows, kept in memory. Lines may be pushed from any thread.
class LogCache {
public:
    using Entries = std::vector<std::shared_ptr<const LogEntry>>;

    /// Off at first. While it is off, pushed lines are dropped.
    static bool IsEnable();
    static void SetEnable(bool enable);
    /// Zero or less means no limit. Every line pushed beyond it makes room, ten lines at a time.
    static int MaxCacheSize();
    static void SetMaxCacheSize(int lines);

    /// Starts and stops listening to the engine's log. Main thread only, as is `Initialized`.
    static void Start();
    static void Stop();
    /// The first call switches capture on; for a console panel that comes up.
    static void Initialized();

    /// What the framework logger pushes its lines into.
    static nimbra::io::LogCacheSink Sink();

    /// A line of the framework logger. Throws `std::out_of_range` unless `priority` is from 2 to 7.
    static void PushLog(int priority, std::string tag, std::string message,
                        const std::optional<nimbra::io::StackTrace>& stackTrace);
    /// A line of the engine.
    static void LogCallback(std::string_view message, std::string stackTrace, LogType type);
    static void PushLog(LogEntry entry);
    static void Clear();

    /// Raised on the main thread after each line.
    static Event<>& DataChanged();

    /// Oldest first.
    static Entries GetLogEntries(const LogFilter& filter = {});
    /// The lines pushed since the last `Clear`, those that have made room included.
    static std::map<LogLevel, int> LogsCount();
    static std::vector<LogLevel> AllLogLevels();
};

}  // namespace vialto::console
