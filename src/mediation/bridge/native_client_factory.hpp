/*
 * Declares the factory through which the library gets its native-facing objects without naming
 * their concrete classes. Callers own what the build methods return, and the interface can be
 * implemented anew for another target.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mediation/api/ad_types.hpp"

namespace vialto::nimbra::io {
class ILogAdapter;
}

namespace vialto::admux {

// Forward declarations are enough for these signatures and keep the bridge headers out of this
// one. Code that calls a build method needs the full type, to destroy the object or to receive the
// mirror by value.
class CommandBridge;
class IAdClientBridge;
class IBridgedAdClient;
class IPlatformInitializer;
class IPluginManager;
struct DeviceMirror;

/// Makes everything that faces the native side of one target.
class INativeClientFactory {
public:
    using LogAdapters = std::vector<std::shared_ptr<nimbra::io::ILogAdapter>>;

    virtual ~INativeClientFactory() = default;

    virtual Target GetTarget() const = 0;
    virtual LogAdapters BuildLogAdapters(std::string baseTag, std::string separator) const = 0;
    virtual DeviceMirror BuildDeviceMirror() const = 0;
    virtual std::unique_ptr<CommandBridge> BuildCommandBridge() const = 0;
    virtual std::unique_ptr<IPluginManager> BuildPluginManager() const = 0;
    virtual std::unique_ptr<IPlatformInitializer> BuildPlatformInitializer() const = 0;
    // The new bridge refers to `adClient` for as long as it lives.
    virtual std::unique_ptr<IAdClientBridge> BuildAdClientBridge(IBridgedAdClient& adClient) const = 0;
};

/// For Android, the only target so far. Building throws `std::logic_error` on a platform without its plug-in.
class NativeClientFactory final : public INativeClientFactory {
public:
    // Doesn't check for the plug-in, so the target can be asked for on any platform.
    Target GetTarget() const override { return Target::Android; }
    LogAdapters BuildLogAdapters(std::string baseTag, std::string separator) const override;
    DeviceMirror BuildDeviceMirror() const override;
    std::unique_ptr<CommandBridge> BuildCommandBridge() const override;
    std::unique_ptr<IPluginManager> BuildPluginManager() const override;
    std::unique_ptr<IPlatformInitializer> BuildPlatformInitializer() const override;
    std::unique_ptr<IAdClientBridge> BuildAdClientBridge(IBridgedAdClient& adClient) const override;
};

}  // namespace vialto::admux
