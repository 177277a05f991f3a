// The small parts of the player's profile.
#pragma once

#include <optional>
#include <string>

#include "game/data/stored_config.hpp"

namespace vialto::game {

/// The switches of the settings dialog. Both start on.
class SettingConfig final : StoredConfig {
public:
    SettingConfig();

    bool SoundEnable() const;
    void SetSoundEnable(bool enable);
    bool VibrateEnable() const;
    void SetVibrateEnable(bool enable);
};

/// Time stamps under keys that the caller chooses.
class TimeConfig final : StoredConfig {
public:
    TimeConfig();

    bool HasTimeStamp(const std::string& key) const;
    std::optional<std::string> GetTimeStamp(const std::string& key) const;
    void SaveTimeStamp(const std::string& key, const std::string& value);
    void RemoveTimeStamp(const std::string& key);
};

/// Which versions of the app this profile has seen.
class VersionConfig final : StoredConfig {
public:
    /// The last version that recorded none. Reading a version that is not stored stores and gives this one.
    static constexpr char kUnrecordedVersion[] = "1.0.3";

    VersionConfig();

    std::string InstallVersion();
    void SetInstallVersion(const std::string& version);
    std::string CurrentVersion();
    void SetCurrentVersion(const std::string& version);

    /// The player updated from `kUnrecordedVersion`.
    bool VersionFrom103() const;
    void SetVersionFrom103(bool updated);

private:
    std::string ReadVersion(const std::string& key);
};

}  // namespace vialto::game
