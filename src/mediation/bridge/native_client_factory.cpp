/*
 * Builds the Android implementations of the library's native-facing interfaces. Each build method
 * first checks that an ad plug-in is registered, so a wrong platform fails here with a clear error
 * and not later in a native call.
 */
#include "mediation/bridge/native_client_factory.hpp"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "framework/logging/log_adapter.hpp"
#include "mediation/bridge/android_ad_client_bridge.hpp"
#include "mediation/bridge/app_info.hpp"
#include "mediation/bridge/command_bridge.hpp"
#include "mediation/bridge/plugin_manager.hpp"
#include "mediation/bridge/plugin_manager_helper.hpp"
#include "platform/services.hpp"

namespace vialto::admux {
namespace {

// What counts is the registered plug-in, not the operating system. Callers pass `__func__`, which
// gives messages such as "Called BuildDeviceMirror on non-Android runtime".
void CheckAndroid(std::string_view operation) {
    if (platform::Find<platform::IAdPlugin>()) return;
    throw std::logic_error(fmt::format("Called {} on non-Android runtime", operation));
}

}  // namespace

INativeClientFactory::LogAdapters NativeClientFactory::BuildLogAdapters(std::string baseTag,
                                                                        std::string separator) const {
    CheckAndroid(__func__);
    return {std::make_shared<nimbra::io::LogCatAdapter2>(std::move(baseTag), std::move(separator))};
}

DeviceMirror NativeClientFactory::BuildDeviceMirror() const {
    CheckAndroid(__func__);
    // Asks the plug-in anew at each call; `AppInfo` is what keeps the result.
    return DeviceMirror::Parse(PluginManagerHelper::GetDeviceInfo());
}

std::unique_ptr<CommandBridge> NativeClientFactory::BuildCommandBridge() const {
    CheckAndroid(__func__);
    return std::make_unique<CommandBridgeImpl>();
}

std::unique_ptr<IPluginManager> NativeClientFactory::BuildPluginManager() const {
    CheckAndroid(__func__);
    return std::make_unique<PluginManager>();
}

std::unique_ptr<IPlatformInitializer> NativeClientFactory::BuildPlatformInitializer() const {
    CheckAndroid(__func__);
    return std::make_unique<PlatformInitializer>();
}

std::unique_ptr<IAdClientBridge> NativeClientFactory::BuildAdClientBridge(IBridgedAdClient& adClient) const {
    CheckAndroid(__func__);
    // The bridge keeps a reference to the client, which must therefore outlive it. A bridge is
    // returned even if its native client couldn't be made.
    return std::make_unique<AndroidAdClientBridge>(adClient);
}

}  // namespace vialto::admux
