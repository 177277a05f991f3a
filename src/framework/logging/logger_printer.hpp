#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/logging/log_adapter.hpp"

namespace vialto::nimbra::io {

using Adapters = std::vector<std::shared_ptr<ILogAdapter>>;

/// May be used from any thread.
class IPrinter {
public:
    virtual ~IPrinter() = default;

    virtual void Printf(LogLine line) = 0;
    /// The lowest priority that is written.
    virtual int LoggableLevel() const = 0;
    virtual bool RequiredStacktrace() const = 0;
};

/// Hands each line to its adapters in order: inside the call, or in async mode on `AsyncDispatcher`'s thread.
class LoggerPrinter final : public IPrinter {
public:
    LoggerPrinter(Adapters adapters, bool asyncMode);

    void Printf(LogLine line) override;
    int LoggableLevel() const override { return _loggableLevel; }
    bool RequiredStacktrace() const override { return _requiredStacktrace; }
    void SetLogPriority(int priority) { _loggableLevel = priority; }

private:
    /// Shared with the writes that are still queued.
    const std::shared_ptr<const Adapters> _adapters;
    const bool _asyncMode;
    const bool _requiredStacktrace;
    const bool _requiredThreadInfo;
    std::atomic<int> _loggableLevel = static_cast<int>(Priority::Verbose);
};

/// The "Logger-Thread", which runs actions in order and swallows their exceptions.
class AsyncDispatcher {
public:
    static AsyncDispatcher& Default();

    void Prepare() { _prepared = true; }
    bool IsPrepared() const { return _prepared; }
    /// Dropped before `Prepare`.
    void Post(std::function<void()> action) const;

private:
    std::atomic<bool> _prepared = false;
};

/// The logger's process-wide switches.
class LoggerObjects {
public:
    /// The installed printer, else one that writes to the debug console alone.
    static std::shared_ptr<IPrinter> CurrentPrinter();
    static void InstallDefault(std::shared_ptr<IPrinter> printer);

    /// Silences every printer.
    static void SetDisabled(bool disabled);

    /// Whether `Echo` would write. For callers whose text is costly to make.
    static bool Accepts(const IPrinter* printer, Priority priority);
    /// Writes `message`, followed by a line with `error` if there is one.
    static void Echo(IPrinter* printer, Priority priority, std::string_view tag, std::string_view message,
                     const std::exception_ptr& error = nullptr);
};

}  // namespace vialto::nimbra::io
