/*
 * Filters each logger's lines by its mask and sends what passes to one printer shared by the whole
 * process. `Logger::Log` checks the mask and hands its tag to `LogUtils::Log`, which checks
 * nothing more and picks the printer. While none is installed, lines go to the engine's log
 * through `DefaultPrinter`.
 */
#include "framework/logging/logger.hpp"

#include <atomic>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "framework/runtime/api.hpp"
#include "framework/runtime/game_service_settings.hpp"
#include "framework/runtime/locked.hpp"
#include "framework/runtime/type_name.hpp"

namespace vialto::nimbra {
namespace {

constinit std::atomic<bool> environmentLogEnable = true;

Locked<std::shared_ptr<IPrinter>>& InstalledPrinter() {
    static Immortal<Locked<std::shared_ptr<IPrinter>>> printer;
    return *printer;
}

LogType EngineTypeOf(LogLevel level) {
    // The most severe flag decides, so a line marked Warn | Error is written as an error.
    if (HasAny(level, LogLevel::Error | LogLevel::Fatal)) return LogType::Error;
    return HasAny(level, LogLevel::Warn) ? LogType::Warning : LogType::Log;
}

}  // namespace

void Logger::Log(std::string_view log, LogLevel level) const {
    if (Passes(level)) LogUtils::Log(_tag, log, level);
}

const Logger& GameServiceLogger::Default() {
    static const Immortal<Logger> logger("[Game-Services]", GameServiceSettings::LoadSettings().LogLevel);
    return *logger;
}

void DefaultPrinter::Println(std::string_view tag, std::string_view log, LogLevel level) {
    Log::Write(EngineTypeOf(level), fmt::format("{}: {}", tag, log));
}

Logger LogUtils::Provide(std::string_view tag, LogLevel level) {
    return {fmt::format("[{}]", tag), level};
}

Logger LogUtils::ProvideLogger(const IAPI* sender, LogLevel level) {
    if (!sender) return GameServiceLogger::Default();
    // A provider's logger keeps its own mask; `level` counts only for the logger made at the end.
    if (const auto* provider = dynamic_cast<const ILoggerProvider*>(sender)) return provider->Provider();
    const auto* package = dynamic_cast<const IPackageAPI*>(sender);
    return Provide(package ? package->Id() : TypeNameOf(*sender), level);
}

void LogUtils::Log(std::string_view tag, std::string_view log, LogLevel level) {
    // The local shared pointer keeps the printer alive until `Println` returns, even if another
    // thread installs a new one meanwhile.
    if (const auto printer = InstalledPrinter().Get()) {
        printer->Println(tag, log, level);
    } else {
        DefaultPrinter::Println(tag, log, level);
    }
}

void LogUtils::InstallDefaultPrinter(std::shared_ptr<IPrinter> printer) {
    const auto* environment = dynamic_cast<const ILogEnvironmentProvider*>(printer.get());
    // Installing a printer overwrites an earlier `SetCurrentEnvironmentLogEnable`. A printer that
    // doesn't implement the interface, or a null one, turns the switch on.
    environmentLogEnable = !environment || environment->IsEnvironmentEnable();
    InstalledPrinter().Set(std::move(printer));
}

bool LogUtils::CurrentEnvironmentLogEnable() {
    return environmentLogEnable;
}

void LogUtils::SetCurrentEnvironmentLogEnable(bool enable) {
    environmentLogEnable = enable;
}

}  // namespace vialto::nimbra
