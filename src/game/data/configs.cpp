/*
 * Stores small facts about the player, namely switches, time stamps and app versions, as values
 * under keys, with a separately named store for each class. Nothing is cached in these classes:
 * getters read the store and setters write to it. Reading an install or current version can also
 * write, as `ReadVersion` fills a gap before it answers.
 */
#include "game/data/configs.hpp"

#include "framework/archive/preference_archive.hpp"

namespace vialto::game {
namespace {

// These strings are part of the stored profile. After a change to one, existing players would read
// the default in place of their saved value.
constexpr char kSoundEnable[] = "key_sound_enable";
constexpr char kVibrateEnable[] = "key_vibrate_enable";
constexpr char kInstallVersion[] = "key_install_version";
constexpr char kCurrentVersion[] = "key_current_version";
constexpr char kVersionFrom103[] = "key_version_from_103";

}  // namespace

SettingConfig::SettingConfig() : StoredConfig("key_game_setting") {}

bool SettingConfig::SoundEnable() const {
    return ReadKey<bool>(kSoundEnable, true);
}

void SettingConfig::SetSoundEnable(bool enable) {
    WriteKey<bool>(kSoundEnable, enable);
}

bool SettingConfig::VibrateEnable() const {
    return ReadKey<bool>(kVibrateEnable, true);
}

void SettingConfig::SetVibrateEnable(bool enable) {
    WriteKey<bool>(kVibrateEnable, enable);
}

TimeConfig::TimeConfig() : StoredConfig("key_time_config") {}

bool TimeConfig::HasTimeStamp(const std::string& key) const {
    // Asks for the key and not for its value, so a stamp saved as an empty text still counts as
    // present.
    return Archive().HasKey(key);
}

std::optional<std::string> TimeConfig::GetTimeStamp(const std::string& key) const {
    // Keeps a missing stamp apart from an empty one: the first gives nullopt, the second an empty
    // string.
    if (!HasTimeStamp(key)) return std::nullopt;
    return ReadKey<std::string>(key, "");
}

void TimeConfig::SaveTimeStamp(const std::string& key, const std::string& value) {
    WriteKey<std::string>(key, value);
}

void TimeConfig::RemoveTimeStamp(const std::string& key) {
    if (HasTimeStamp(key)) Archive().DeleteKey(key);
}

VersionConfig::VersionConfig() : StoredConfig("key_version_config") {}

std::string VersionConfig::InstallVersion() {
    return ReadVersion(kInstallVersion);
}

void VersionConfig::SetInstallVersion(const std::string& version) {
    WriteKey<std::string>(kInstallVersion, version);
}

std::string VersionConfig::CurrentVersion() {
    return ReadVersion(kCurrentVersion);
}

void VersionConfig::SetCurrentVersion(const std::string& version) {
    WriteKey<std::string>(kCurrentVersion, version);
}

bool VersionConfig::VersionFrom103() const {
    // A stored flag, not worked out from the two versions: it stays false until
    // `SetVersionFrom103` writes true.
    return ReadKey<bool>(kVersionFrom103, false);
}

void VersionConfig::SetVersionFrom103(bool updated) {
    WriteKey<bool>(kVersionFrom103, updated);
}

std::string VersionConfig::ReadVersion(const std::string& key) {
    // A missing version and an empty one are treated alike. On a new profile the first
    // `InstallVersion` stores and returns "1.0.3", and from then on the profile looks like one
    // where that version was set. Code that needs the real version there must set it before
    // reading.
    if (ReadKey<std::string>(key, "").empty()) WriteKey<std::string>(key, kUnrecordedVersion);
    return ReadKey<std::string>(key, "");
}

}  // namespace vialto::game
