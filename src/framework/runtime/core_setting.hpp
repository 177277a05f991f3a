#pragma once

#include <string>

#include "framework/runtime/settings.hpp"

namespace vialto::nimbra {

struct CoreSetting final : PreferenceSettings<CoreSetting> {
    /// The mask of `N`'s logger.
    nimbra::LogLevel LogLevel = LogLevels::Default;
    /// The Firebase check can't be switched off.
    const bool CheckDependencies = true;

    std::string ToString() const override { return "LogLevel: " + ToText(LogLevel); }
};
BOOST_DESCRIBE_STRUCT(CoreSetting, (), (LogLevel, CheckDependencies))

}  // namespace vialto::nimbra
