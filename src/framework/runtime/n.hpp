#pragma once

#include <cstdint>
#include <string_view>

#include "framework/logging/logger.hpp"
#include "framework/runtime/game_context.hpp"

namespace vialto::nimbra {

/// The framework's front door.
class N {
public:
    /// See `GameContext::Resolve`.
    template <class T>
    static T* Resolve() {
        return GameContext::Resolve<T>();
    }

    /// True in an internal build, whose app id ends in "inner".
    static bool IsInnerDebug();

    /// Tagged "N_CORE", with the mask that `CoreSetting` had at its first use.
    static const ILogger& Logger();
    static void Log(std::string_view log, LogLevel level) { Logger().Log(log, level); }
};

struct TimeUtil {
    /// Since 1970 in UTC, rounded to the nearest.
    static int64_t TimeMilliseconds();
};

}  // namespace vialto::nimbra
