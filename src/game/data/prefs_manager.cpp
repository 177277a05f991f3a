/*
 * Reads and writes single integers in the platform's preferences, each under a fixed key and with
 * a default for when nothing is stored. The ad scene is kept in memory instead.
 */
#include "game/data/prefs_manager.hpp"

#include "game/data/experiment_manager.hpp"
#include "platform/preferences.hpp"
#include "platform/services.hpp"

namespace vialto::game {
namespace {

// Stored values are found by these exact strings. Renaming one makes players' existing values read
// as the default.
constexpr char kUserLevel[] = "key_user_level";
constexpr char kAdKilledLevel[] = "key_ad_killed_level";
constexpr char kAdKilledCount[] = "key_ad_killed_count";

platform::IPreferences& Preferences() {
    return platform::Get<platform::IPreferences>();
}

}  // namespace

int PrefsManager::Userlevel() {
    return Preferences().GetInt(kUserLevel, 0);
}

void PrefsManager::SetUserlevel(int index) {
    Preferences().SetInt(kUserLevel, index);
}

int PrefsManager::AdKilledLevel() {
    return Preferences().GetInt(kAdKilledLevel, -1);
}

void PrefsManager::SetAdKilledLevel(int level) {
    Preferences().SetInt(kAdKilledLevel, level);
}

int PrefsManager::AdKilledCount() {
    return Preferences().GetInt(kAdKilledCount, 0);
}

void PrefsManager::SetAdKilledCount(int count) {
    Preferences().SetInt(kAdKilledCount, count);
}

bool PrefsManager::IsAdKilled() {
    // The experiment is asked only once there is a scene.
    return _adKillScene != AdKillSceneEnum::none && ExperimentManager::Exp12().IsExpB();
}

}  // namespace vialto::game
