/*
 * Sets up logging when the module is initialized, by comparing the configured environment with the
 * kind of package that runs. If they match, framework lines are forwarded to `io::Log` with their
 * level translated to an Android priority. Otherwise a printer that discards them is installed and
 * the `io` logger is disabled.
 */
#include "framework/logging/logger_module.hpp"

#include "framework/runtime/app_runtime.hpp"

namespace vialto::nimbra {
namespace {

io::Priority PriorityOf(LogLevel level) {
    // Tested from the most severe down, so a mask with several flags takes the highest: Warn |
    // Error becomes Error. A mask with no known flag becomes Verbose.
    if (HasAny(level, LogLevel::Fatal)) return io::Priority::Assert;
    if (HasAny(level, LogLevel::Error)) return io::Priority::Error;
    if (HasAny(level, LogLevel::Warn)) return io::Priority::Warn;
    if (HasAny(level, LogLevel::Info)) return io::Priority::Info;
    return HasAny(level, LogLevel::Debug) ? io::Priority::Debug : io::Priority::Verbose;
}

class InternalPrinterProvider final : public IPrinter {
    void Println(std::string_view tag, std::string_view log, LogLevel level) override {
        io::Log::At(PriorityOf(level), tag, log);
    }
};

class NonePrinterProvider final : public IPrinter {
    void Println(std::string_view /*tag*/, std::string_view /*log*/, LogLevel /*level*/) override {}
};

bool LogsInThisPackage(const LoggerSettings& settings) {
    // `kind` is either Debug or Release, so the setting None matches neither and turns logging off
    // in both.
    const LogEnvironment kind = AppRuntime::IsDebugPackage() ? LogEnvironment::Debug : LogEnvironment::Release;
    return settings.Environment == kind || settings.Environment == LogEnvironment::All;
}

}  // namespace

std::string LoggerSettings::ToString() const {
    return FormatPattern(" Environment: {0}\nLogLevel: {1}\n MaxCacheSize: {2}\n IsAsyncMode: {3}", Environment,
                         LogLevel, MaxCacheSize, IsAsyncMode);
}

Task<> LoggerModule::InitAsync() {
    LoggerSettings& settings = LoggerSettings::LoadSettings();
    const bool on = LogsInThisPackage(settings);
    if (on) {
        if (auto& builder = settings.AndroidBuilder) {
            builder->SetAsyncLogMode(settings.IsAsyncMode).SetLogPriority(settings.LogLevel).InstallAsDefault();
        }
        LogUtils::InstallDefaultPrinter(std::make_shared<InternalPrinterProvider>());
        io::LogCacheSink::SetMaxCacheSize(settings.MaxCacheSize);
    } else {
        LogUtils::InstallDefaultPrinter(std::make_shared<NonePrinterProvider>());
    }
    // Set in both cases, because code that logs through `io` directly doesn't pass the printer
    // installed above.
    io::LoggerObjects::SetDisabled(!on);
    SetStatus(Status::Initialized);
    co_return;
}

}  // namespace vialto::nimbra
