#pragma once

#include <functional>

#include "platform/ad_plugin.hpp"

namespace vialto::admux {

struct PlatformInfo;

/// Told whether an initialisation succeeded. The library's own are always called on the main thread.
using InitializedCallback = std::function<void(bool succeed)>;

/// The library's one way to the native plug-in.
class AndroidAdBridge {
public:
    /// For the calls that need no more than that. Throws off the main thread, before anything reaches the plug-in.
    static platform::IAdPlugin& Plugin();

    // These hand the plug-in a callback, and bring its answers from the plug-in's threads to the main one.

    /// Also opens the command channel.
    static void Plugin_Initialize(bool testMode, bool debugMode, InitializedCallback callback);
    static void Platform_Initialize(const PlatformInfo& platformInfo, InitializedCallback callback);
    /// From any thread.
    static bool Platform_CreateClient(int64_t handle, int network, int adFormat,
                                      platform::IAdPlugin::AdListener listener);
};

}  // namespace vialto::admux
