#pragma once

#include <string>

#include "framework/runtime/settings.hpp"

namespace vialto::nimbra {

/// The framework's own settings.
struct GameServiceSettings final : PreferenceSettings<GameServiceSettings> {
    /// The backend's host name, without protocol.
    std::string Domain;
    /// The app's id with Apple and the attribution service. Android needs none.
    std::string AppId;
    nimbra::LogLevel LogLevel = LogLevels::Default;
    /// See `AppConfig`.
    std::string StartupArguments;

    std::string ToString() const override { return "LogLevel: " + ToText(LogLevel); }
};
BOOST_DESCRIBE_STRUCT(GameServiceSettings, (), (Domain, AppId, LogLevel, StartupArguments))

}  // namespace vialto::nimbra
