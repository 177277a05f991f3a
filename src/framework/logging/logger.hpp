// The small tagged loggers of the packages, and the one printer through which their lines leave.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/logging/log_level.hpp"

namespace vialto::nimbra {

class IAPI;

/// May be used from any thread.
class ILogger {
public:
    virtual ~ILogger() = default;

    /// The levels that it lets through.
    virtual LogLevel Level() const = 0;
    virtual void Log(std::string_view log, LogLevel level) const = 0;

    /// For callers whose text is costly to make.
    bool Passes(LogLevel level) const { return HasAny(Level(), level); }

    void Debug(std::string_view log) const { Log(log, LogLevel::Debug); }
    void Info(std::string_view log) const { Log(log, LogLevel::Info); }
    void Warn(std::string_view log) const { Log(log, LogLevel::Warn); }
    void Error(std::string_view log) const { Log(log, LogLevel::Error); }
};

/// A tag and a mask. Cheap to copy.
class Logger : public ILogger {
public:
    Logger(std::string tag, LogLevel level) : _tag(std::move(tag)), _level(level) {}

    const std::string& Tag() const { return _tag; }
    LogLevel Level() const override { return _level; }
    void Log(std::string_view log, LogLevel level) const override;

private:
    std::string _tag;
    LogLevel _level;
};

/// The framework's own logger. It keeps the mask that `GameServiceSettings` had at its first use.
struct GameServiceLogger {
    static const Logger& Default();
};

/// For a package that brings its own logger.
class ILoggerProvider {
public:
    virtual ~ILoggerProvider() = default;
    virtual Logger Provider() const = 0;
};

/// Writes the lines that passed their logger's mask.
class IPrinter {
public:
    virtual ~IPrinter() = default;
    virtual void Println(std::string_view tag, std::string_view log, LogLevel level) = 0;
};

/// For a printer that knows whether logging is on in this environment.
class ILogEnvironmentProvider {
public:
    virtual ~ILogEnvironmentProvider() = default;
    virtual bool IsEnvironmentEnable() const = 0;
};

/// Writes to the engine's log. It serves until a printer is installed.
struct DefaultPrinter {
    static void Println(std::string_view tag, std::string_view log, LogLevel level);
};

class LogUtils {
public:
    /// A logger tagged "[tag]".
    static Logger Provide(std::string_view tag, LogLevel level);
    /// The sender's own logger if it provides one, else one tagged with its package id or its type's name. The
    /// framework's logger for no sender.
    static Logger ProvideLogger(const IAPI* sender, LogLevel level);

    static std::string ServiceTagWrapper(std::string tag) { return tag; }

    static void Log(std::string_view tag, std::string_view log, LogLevel level);
    static void InstallDefaultPrinter(std::shared_ptr<IPrinter> printer);

    /// An extra switch for detailed lines.
    static bool CurrentEnvironmentLogEnable();
    static void SetCurrentEnvironmentLogEnable(bool enable);
};

}  // namespace vialto::nimbra
