/*
 * Turns the builder's settings into a printer, which is either installed as the default or wrapped
 * in a logger.
 */
#include "framework/logging/android_log.hpp"

#include <stdexcept>

namespace vialto::nimbra::io {

LogBuilder& LogBuilder::SetAsyncLogMode(bool asyncMode) {
    _asyncMode = asyncMode;
    return *this;
}

LogBuilder& LogBuilder::SetLogPriority(int priority) {
    _priority = priority;
    return *this;
}

std::shared_ptr<IPrinter> LogBuilder::BuildOnly() const {
    if (_adapters.empty()) return nullptr;
    // Each call makes a new printer from the current settings, so one builder can serve for
    // several.
    auto printer = std::make_shared<LoggerPrinter>(_adapters, _asyncMode);
    printer->SetLogPriority(_priority);
    return printer;
}

void LogBuilder::InstallAsDefault() const {
    if (auto printer = BuildOnly()) LoggerObjects::InstallDefault(std::move(printer));
}

Logger LogBuilder::BuildLogger() const {
    auto printer = BuildOnly();
    // Checked here because `Logger` itself accepts a null printer.
    if (!printer) throw std::invalid_argument("Please configure at least one LogAdapter instance");
    return Logger(std::move(printer));
}

}  // namespace vialto::nimbra::io
