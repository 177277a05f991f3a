#pragma once

#include <optional>
#include <string>

#include "framework/logging/android_log.hpp"
#include "framework/runtime/package.hpp"
#include "framework/runtime/settings.hpp"

namespace vialto::nimbra {

/// The kinds of package in which logging is on.
enum class LogEnvironment { None = 0, Debug = 1, Release = 2, All = Debug | Release };
BOOST_DESCRIBE_ENUM(LogEnvironment, None, Debug, Release, All)

struct LoggerSettings final : PreferenceSettings<LoggerSettings> {
    std::optional<io::LogBuilder> AndroidBuilder;
    // These three are not read on Android.
    std::optional<io::LogBuilder> AppleBuilder;
    std::optional<io::LogBuilder> EditorBuilder;
    bool Enable = true;

    LogEnvironment Environment = LogEnvironment::Debug;
    /// The lowest Android priority that is written.
    int LogLevel = 0;
    /// The debug console's line limit.
    int MaxCacheSize = 10000;
    bool IsAsyncMode = false;

    std::string ToString() const override;
};
BOOST_DESCRIBE_STRUCT(LoggerSettings, (), (Environment, Enable, LogLevel, MaxCacheSize, IsAsyncMode))

/// Decides, once, whether this kind of package logs: every framework line then goes to the Android logger, or nowhere.
class LoggerModule final : public PackageModule {
public:
    std::string Id() const override { return "LoggerModule"; }
    const ILogger* Logger() const override { return nullptr; }

private:
    Task<> InitAsync() override;
};

}  // namespace vialto::nimbra
