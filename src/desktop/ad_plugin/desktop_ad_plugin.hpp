#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "desktop/ad_plugin/plugin_context.hpp"
#include "desktop/stand_in.hpp"
#include "platform/ad_plugin.hpp"

namespace vialto::desktop {

class NativeAdClient;
struct BannerLayout;

/// The native ad plug-in with all its networks, scripted by the section "ads" of the device file. It answers from a
/// thread of its own, and sends its commands on the main thread.
class DesktopAdPlugin final : public platform::IAdPlugin, public StandIn {
public:
    explicit DesktopAdPlugin(Phone& phone);
    ~DesktopAdPlugin() override;

    // What it holds, for tests of what the app leaves behind.
    int ClientCount() const;
    int AdCount() const;

    void Plugin_Initialize(bool testMode, bool debugMode, MessageBridge bridge, InitializedCallback done) override;
    std::optional<std::string> Plugin_SendMessageToAndroid(const std::string& command) override;
    /// Gives nothing before the initialisation, and if the command throws.
    std::optional<std::string> Plugin_SendMessageToApp(const std::string& command) override;
    void Plugin_SetExtraParameter(const std::string& groupId, const std::string& key,
                                  const std::string& value) override;
    std::optional<std::string> Plugin_GetExtraParameter(const std::string& groupId, const std::string& key) override;

    void Platform_Initialize(int network, const std::string& appKey, InitializedCallback done) override;
    bool Platform_CreateClient(int64_t handle, int network, int adFormat, AdListener listener) override;
    void Platform_DisposeClient(int64_t handle) override;

    void Client_SetExtraParameter(int64_t handle, const std::string& unitId, const std::string& key,
                                  const std::string& value) override;
    bool Client_IsReady(int64_t handle, const std::string& unitId) override;
    void Client_Load(int64_t handle, const std::string& unitId, int width, int height, int adPosition) override;
    void Client_Load(int64_t handle, const std::string& unitId) override;
    void Client_Show(int64_t handle, const std::string& unitId) override;
    void Client_Hide(int64_t handle, const std::string& unitId) override;
    void Client_Destroy(int64_t handle, const std::string& unitId) override;
    void Client_NotifyWinOrLoss(int64_t handle, const std::string& unitId, bool win) override;
    void Client_SetInterceptAdCreativeRequest(int64_t handle, const std::string& unitId, bool isIntercept) override;
    bool Client_IsInterceptAdCreativeRequest(int64_t handle, const std::string& unitId) override;
    void Client_NotifyLoadAdCreativeOrNot(int64_t handle, const std::string& unitId, bool isLoad) override;

private:
    void WatchLifeCycle();
    void StampResume();
    /// Sends those of the device file's commands that it hasn't yet.
    void InjectCommands();

    /// Null for a handle that isn't in use.
    NativeAdClient* Find(int64_t handle) const;
    /// As `Find`, and journals the call if there is such a client.
    NativeAdClient* Call(std::string_view call, int64_t handle, const std::string& unitId,
                         const Json& fields = Json::object()) const;
    BannerLayout LayoutOf(int width, int height, int adPosition) const;

    PluginContext _context;
    MessageBridge _bridge;
    Json _injectedCommands = Json::array();
    /// The app goes on waiting for these, so they have to stay.
    std::vector<InitializedCallback> _unansweredStarts;
    /// Guards the map alone: clients may be made on any thread.
    mutable std::mutex _clientsMutex;
    std::map<int64_t, std::unique_ptr<NativeAdClient>> _clients;
};

}  // namespace vialto::desktop
