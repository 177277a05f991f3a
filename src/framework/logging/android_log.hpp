// The Android logger: a facade over the default printer, and loggers over printers of their own. A message is a
// pattern with "{0}" places only when arguments follow it. All of it may be used from any thread.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "base/format.hpp"
#include "framework/logging/logger_printer.hpp"

namespace vialto::nimbra::io {

/// Writes at one priority. The message is filled in only if it will be written.
template <class... Args>
void Write(IPrinter* printer, Priority priority, std::string_view tag, std::string_view message, const Args&... args) {
    if constexpr (sizeof...(args) == 0) {
        LoggerObjects::Echo(printer, priority, tag, message);
    } else if (LoggerObjects::Accepts(printer, priority)) {
        LoggerObjects::Echo(printer, priority, tag, FormatPattern(message, args...));
    }
}

/// A logger with its own printer, from `LogBuilder::BuildLogger`. Each call takes (tag, message, arguments...).
class Logger {
public:
    explicit Logger(std::shared_ptr<IPrinter> printer) : _printer(std::move(printer)) {}

    void D(const auto&... line) const { Write(_printer.get(), Priority::Debug, line...); }
    void I(const auto&... line) const { Write(_printer.get(), Priority::Info, line...); }
    void W(const auto&... line) const { Write(_printer.get(), Priority::Warn, line...); }
    void E(const auto&... line) const { Write(_printer.get(), Priority::Error, line...); }

private:
    std::shared_ptr<IPrinter> _printer;
};

class LogBuilder {
public:
    /// Called once, when the builder is made.
    using AdapterFactory = std::function<Adapters()>;

    explicit LogBuilder(const AdapterFactory& factory) : _adapters(factory ? factory() : Adapters()) {}

    LogBuilder& SetAsyncLogMode(bool asyncMode);
    /// The lowest priority to write.
    LogBuilder& SetLogPriority(int priority);

    /// Null without adapters.
    std::shared_ptr<IPrinter> BuildOnly() const;
    /// Without adapters the default printer stays as it is.
    void InstallAsDefault() const;
    /// Throws `std::invalid_argument` without adapters.
    Logger BuildLogger() const;

private:
    Adapters _adapters;
    bool _asyncMode = false;
    int _priority = static_cast<int>(Priority::Verbose);
};

/// Writes through the default printer. Each call takes (tag, message, arguments...).
class Log {
public:
    static LogBuilder Builder(const LogBuilder::AdapterFactory& factory) { return LogBuilder(factory); }

    static void V(const auto&... line) { At(Priority::Verbose, line...); }
    static void D(const auto&... line) { At(Priority::Debug, line...); }
    static void I(const auto&... line) { At(Priority::Info, line...); }
    static void W(const auto&... line) { At(Priority::Warn, line...); }
    static void E(const auto&... line) { At(Priority::Error, line...); }
    static void Wtf(const auto&... line) { At(Priority::Assert, line...); }

    static void At(Priority priority, const auto&... line) {
        Write(LoggerObjects::CurrentPrinter().get(), priority, line...);
    }
};

}  // namespace vialto::nimbra::io
