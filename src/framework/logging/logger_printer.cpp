/*
 * Carries a line from `LoggerObjects::Echo` through a printer to its adapters. `Echo` drops what
 * the switch or the level forbids, builds the line and adds a stack trace if one is required.
 * `LoggerPrinter::Printf` then adds the thread id and writes at once, or queues the write on the
 * dispatcher's thread. The installed printer and the disabled switch are shared by the whole
 * process.
 */
#include "framework/logging/logger_printer.hpp"

#include <algorithm>
#include <utility>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/workers.hpp"
#include "framework/runtime/locked.hpp"

namespace vialto::nimbra::io {
namespace {

constinit std::atomic<bool> loggerDisabled = false;

Locked<std::shared_ptr<IPrinter>>& InstalledPrinter() {
    static Immortal<Locked<std::shared_ptr<IPrinter>>> printer;
    return *printer;
}

// The result may be null, which `Accepts` treats as a printer that takes nothing.
std::shared_ptr<IPrinter> MakeFallbackPrinter() {
    if (loggerDisabled) return nullptr;
    return std::make_shared<LoggerPrinter>(Adapters{std::make_shared<VirtualConsoleAdapter>("AppLog")}, false);
}

void WriteTo(const Adapters& adapters, const LogLine& line) {
    for (const auto& adapter : adapters) {
        if (adapter->IsLoggable(line.priority, line.tag)) adapter->Log(line);
    }
}

}  // namespace

// The two flags are computed from `_adapters`, since the parameter has been moved from by then;
// `_adapters` must therefore stay declared before them. The adapters are asked only here, so a
// later change in their answers has no effect.
LoggerPrinter::LoggerPrinter(Adapters adapters, bool asyncMode)
    : _adapters(std::make_shared<const Adapters>(std::move(adapters))),
      _asyncMode(asyncMode),
      _requiredStacktrace(std::ranges::any_of(*_adapters, &ILogAdapter::StacktraceRequired)),
      _requiredThreadInfo(std::ranges::any_of(*_adapters, &ILogAdapter::ThreadInfoRequired)) {
    // Must come before the first `Printf`, as `Post` drops actions until the dispatcher is
    // prepared.
    if (asyncMode) AsyncDispatcher::Default().Prepare();
}

void LoggerPrinter::Printf(LogLine line) {
    // Checked again for callers that don't come through `Echo`. With level 4, Info (4) is written
    // and Debug (3) is dropped.
    if (static_cast<int>(line.priority) < _loggableLevel) return;
    // Taken before the hand-off, because in async mode the adapters run on another thread and
    // would see that one's id.
    if (_requiredThreadInfo) line.thread = std::this_thread::get_id();
    if (_asyncMode) {
        // The action holds the adapters and the line, not `this`, so a queued write may outlive
        // the printer.
        AsyncDispatcher::Default().Post([adapters = _adapters, line = std::move(line)] { WriteTo(*adapters, line); });
    } else {
        WriteTo(*_adapters, line);
    }
}

AsyncDispatcher& AsyncDispatcher::Default() {
    static Immortal<AsyncDispatcher> dispatcher;
    return *dispatcher;
}

void AsyncDispatcher::Post(std::function<void()> action) const {
    if (!action || !IsPrepared()) return;
    static Immortal<SerialQueue> thread("Logger-Thread");
    thread->Run([action = std::move(action)] {
        try {
            action();
        } catch (...) {  // NOLINT(bugprone-empty-catch): a log that fails has nowhere to say so.
        }
    });
}

std::shared_ptr<IPrinter> LoggerObjects::CurrentPrinter() {
    if (auto installed = InstalledPrinter().Get()) return installed;
    static const Immortal<std::shared_ptr<IPrinter>> fallback(MakeFallbackPrinter());
    return *fallback;
}

void LoggerObjects::InstallDefault(std::shared_ptr<IPrinter> printer) {
    InstalledPrinter().Set(std::move(printer));
}

void LoggerObjects::SetDisabled(bool disabled) {
    loggerDisabled = disabled;
}

bool LoggerObjects::Accepts(const IPrinter* printer, Priority priority) {
    return printer && !loggerDisabled && static_cast<int>(priority) >= printer->LoggableLevel();
}

void LoggerObjects::Echo(IPrinter* printer, Priority priority, std::string_view tag, std::string_view message,
                         const std::exception_ptr& error) {
    if (!Accepts(printer, priority)) return;
    LogLine line{priority, std::string(tag), std::string(message)};
    if (error) line.message += "\n" + MessageOf(error);
    // Captured here, while still on the thread that logs, and only if an adapter needs it.
    if (printer->RequiredStacktrace()) line.stackTrace = CaptureStackTrace();
    printer->Printf(std::move(line));
}

}  // namespace vialto::nimbra::io
