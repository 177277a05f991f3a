/*
 * Puts interfaces between the library and the native bridge, so that callers depend on neither the
 * bridge nor the concrete class. PluginManagerHelper gets its IPluginManager from the native
 * client factory and does all its reading and writing of settings through it.
 */
#pragma once

#include <optional>
#include <string>

#include "mediation/bridge/android_ad_bridge.hpp"

namespace vialto::admux {

/// Starts the plug-in and reaches its settings, which are texts addressed by group and key.
class IPluginManager {
public:
    // Virtual because owners hold the object by its interface, as in
    // std::unique_ptr<IPluginManager>.
    virtual ~IPluginManager() = default;

    virtual void Initialize(bool testMode, bool debugMode, InitializedCallback callback) = 0;
    virtual void SetExtraParameter(const std::string& groupId, const std::string& key, const std::string& value) = 0;
    // An empty optional has to be expected; PluginManagerHelper turns it into an empty text, which
    // its typed getters then read as 0 or false.
    virtual std::optional<std::string> GetExtraParameter(const std::string& groupId, const std::string& key) = 0;
};

class PluginManager final : public IPluginManager {
public:
    void Initialize(bool testMode, bool debugMode, InitializedCallback callback) override;
    void SetExtraParameter(const std::string& groupId, const std::string& key, const std::string& value) override;
    std::optional<std::string> GetExtraParameter(const std::string& groupId, const std::string& key) override;
};

/// Starts one ad network.
class IPlatformInitializer {
public:
    virtual ~IPlatformInitializer() = default;
    virtual void Initialize(const PlatformInfo& platformInfo, InitializedCallback callback) = 0;
};

class PlatformInitializer final : public IPlatformInitializer {
public:
    void Initialize(const PlatformInfo& platformInfo, InitializedCallback callback) override;
};

}  // namespace vialto::admux
