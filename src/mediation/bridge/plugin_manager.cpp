/*
 * Hands start-up calls and settings over to the Android bridge and keeps no state of its own:
 * callbacks are moved through, and the bridge's answers are returned as they come.
 */
#include "mediation/bridge/plugin_manager.hpp"

#include <utility>

#include <fmt/format.h>

#include "mediation/core/mediation.hpp"
#include "mediation/util/logging.hpp"

namespace vialto::admux {

void PluginManager::Initialize(bool testMode, bool debugMode, InitializedCallback callback) {
    AndroidAdBridge::Plugin_Initialize(testMode, debugMode, std::move(callback));
}

void PluginManager::SetExtraParameter(const std::string& groupId, const std::string& key, const std::string& value) {
    AndroidAdBridge::Plugin().Plugin_SetExtraParameter(groupId, key, value);
    // Asked before formatting, so that outside debug mode a write doesn't pay for building the log
    // text.
    if (Mediation::Instance().DebugMode()) {
        L::D(fmt::format(" PluginManager SetExtraParameter => groupId={}, key={}, value={}", groupId, key, value));
    }
}

std::optional<std::string> PluginManager::GetExtraParameter(const std::string& groupId, const std::string& key) {
    return AndroidAdBridge::Plugin().Plugin_GetExtraParameter(groupId, key);
}

void PlatformInitializer::Initialize(const PlatformInfo& platformInfo, InitializedCallback callback) {
    AndroidAdBridge::Platform_Initialize(platformInfo, std::move(callback));
}

}  // namespace vialto::admux
