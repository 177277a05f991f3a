// Where the lines of the Android logger go.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "framework/logging/stack_trace.hpp"

namespace vialto::nimbra::io {

/// Android's numbers.
enum class Priority { Verbose = 2, Debug, Info, Warn, Error, Assert };

struct LogLine {
    Priority priority = Priority::Verbose;
    std::string tag;
    std::string message;
    /// Each is there only if an adapter of the printer asks for it.
    std::optional<StackTrace> stackTrace;
    std::optional<std::thread::id> thread;
};

/// Writes to one destination, on the thread that logs or on the logger's own.
class ILogAdapter {
public:
    virtual ~ILogAdapter() = default;

    virtual bool IsLoggable(Priority /*priority*/, std::string_view /*tag*/) const { return true; }
    virtual void Log(const LogLine& line) = 0;
    virtual bool StacktraceRequired() const { return false; }
    virtual bool ThreadInfoRequired() const { return false; }
};

using Filter = std::function<bool(Priority priority, std::string_view tag)>;

/// Writes to the system log under base tag + separator + tag, and then to `LogHandler`.
class LogCatAdapter2 final : public ILogAdapter {
public:
    /// Without a filter every line is taken.
    LogCatAdapter2(std::string baseTag, std::string separator, Filter filter = {});

    bool IsLoggable(Priority priority, std::string_view tag) const override;
    void Log(const LogLine& line) override;

private:
    const std::string _baseTag;
    const std::string _separator;
    const Filter _filter;
};

/// Writes to `VirtualLogCat` under base tag + "-" + tag.
class VirtualConsoleAdapter final : public ILogAdapter {
public:
    explicit VirtualConsoleAdapter(std::string baseTag) : _baseTag(std::move(baseTag)) {}

    void Log(const LogLine& line) override;

private:
    const std::string _baseTag;
};

/// Called on the thread that writes.
using LineListener = std::function<void(const LogLine& line)>;

/// Lines that are meant for the debug console alone.
struct VirtualLogCat {
    static void OnMessageReceivedThreaded(LineListener listener);
    static void Log(const LogLine& line);
};

/// Lines that went to the system log.
struct LogHandler {
    static void LogMessageReceived(LineListener listener);
    static void Call(Priority priority, std::string tag, std::string message);
};

/// The debug console's log cache, which lives in a higher library.
struct LogCacheSink {
    static void Connect(LogCacheSink sink);
    /// Does nothing until a cache is connected.
    static void SetMaxCacheSize(int lines);

    LineListener push;
    std::function<void(int lines)> setMaxCacheSize;
};

}  // namespace vialto::nimbra::io
