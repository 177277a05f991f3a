/*
 * Passes calls on to the registered native plug-in and brings its answers back to the main thread.
 * Plain calls go through `Plugin()`, which checks the thread first; calls that take a callback
 * have it wrapped so that each answer becomes a task in the main queue.
 */
#include "mediation/bridge/android_ad_bridge.hpp"

#include <utility>

#include "base/main_queue.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/bridge/command_bridge.hpp"
#include "mediation/config/mediation_settings.hpp"
#include "platform/services.hpp"

namespace vialto::admux {
namespace {

/// Always posts, so that answers keep their order whichever thread gives them, and never arrive inside a call.
template <class Argument>
std::function<void(Argument)> OnMainThread(std::function<void(Argument)> callback) {
    // Callback and argument are copied into the task, since both must outlive the plug-in's call.
    // An empty callback is accepted and its answer dropped.
    return [callback = std::move(callback)](Argument argument) {
        MainQueue::Post([callback, argument] {
            if (callback) callback(argument);
        });
    };
}

}  // namespace

platform::IAdPlugin& AndroidAdBridge::Plugin() {
    nimbra::MainThreadSyncContext::CheckMainThreadContext();
    return platform::Get<platform::IAdPlugin>();
}

void AndroidAdBridge::Plugin_Initialize(bool testMode, bool debugMode, InitializedCallback callback) {
    // The command handler is handed over unwrapped because it returns a reply, which a posted task
    // couldn't give back.
    Plugin().Plugin_Initialize(testMode, debugMode, CommandBridge::ExecuteCmdFromNative,
                               OnMainThread(std::move(callback)));
}

void AndroidAdBridge::Platform_Initialize(const PlatformInfo& platformInfo, InitializedCallback callback) {
    Plugin().Platform_Initialize(static_cast<int>(platformInfo.platformId), platformInfo.GetAppKey(),
                                 OnMainThread(std::move(callback)));
}

bool AndroidAdBridge::Platform_CreateClient(int64_t handle, int network, int adFormat,
                                            platform::IAdPlugin::AdListener listener) {
    // Gets the plug-in directly, since `Plugin()` would throw off the main thread.
    return platform::Get<platform::IAdPlugin>().Platform_CreateClient(handle, network, adFormat,
                                                                      OnMainThread(std::move(listener)));
}

}  // namespace vialto::admux
