/*
 * Builds the loggers of the packages that report a player's worth and turns two of their settings
 * into text. The `Instance` methods share one template, which makes a logger from the log level in
 * the settings on the first call and then returns that same logger.
 */
#include "framework/valueevents/value_event_settings.hpp"

#include <fmt/format.h>

#include "base/immortal.hpp"

namespace vialto::nimbra {
namespace {

// Each settings type gets its own static logger. The tag counts only on the first call for that
// type, so a second tag with the same type would get the first logger.
template <class Settings>
const Logger& LoggerOf(std::string_view tag) {
    static const Immortal<Logger> logger(LogUtils::Provide(tag, Settings::LoadSettings().LogLevel));
    return *logger;
}

}  // namespace

std::string RemoteControllerSetting::ToString() const {
    return fmt::format("{}\n RemoteConfigKey: {}", AlwaysOnSettings::ToString(), RemoteConfigKey);
}

std::string CoreEventSetting::ToString() const {
    return fmt::format("{}\n RemoteConfigKey: {}\n CoreEventRecordStoragePath: {}\n CoreEventConditionsStoragePath: {}",
                       AlwaysOnSettings::ToString(), RemoteConfigKey, CoreEventRecordStoragePath,
                       CoreEventConditionsStoragePath);
}

const Logger& RemoteControllerLogger::Instance() {
    return LoggerOf<RemoteControllerSetting>("RemoteController");
}

const Logger& UserValueEventLogger::Instance() {
    return LoggerOf<UserValueEventSetting>("UserValueEventReporter");
}

const Logger& CoreEventLogger::Instance() {
    return LoggerOf<CoreEventSetting>("CoreEventExtension");
}

}  // namespace vialto::nimbra
