#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <boost/describe/enum.hpp>

// The native ad plug-in, behind which every ad network's SDK lives. Networks, formats and positions cross this boundary
// as their numbers, and structured values as JSON text.

namespace vialto::platform {

BOOST_DEFINE_ENUM_CLASS(AdCallbackKind, OnAdBiddingSuccess, OnAdBiddingFailure, OnAdLoaded, OnAdFailedToLoad,
                        OnAdFailedToShow, OnAdImpression, OnAdPaid, OnAdClicked, OnUserEarnedReward, OnAdClosed,
                        OnBannerDetailOpened, OnBannerDetailClosed)

/// Something that happened to one ad unit of a native client.
struct AdCallback {
    AdCallbackKind kind{};
    std::string unitId;
    /// The ad record of a bid or a load, the error of a failure, or the extras of a payment, which may be empty.
    std::string payload{};
    /// Payments only.
    int64_t valueInMicros = 0;
    std::string currencyCode{};
};

/// Call it on the main thread; only `Platform_CreateClient` may be called from any.
class IAdPlugin {
public:
    /// Runs a command of the native side and gives its reply. Called on the main thread.
    using MessageBridge = std::function<std::optional<std::string>(const std::string& command)>;
    /// Both are called on a thread of the plug-in.
    using InitializedCallback = std::function<void(bool succeed)>;
    using AdListener = std::function<void(const AdCallback&)>;

    virtual ~IAdPlugin() = default;

    virtual void Plugin_Initialize(bool testMode, bool debugMode, MessageBridge bridge, InitializedCallback done) = 0;
    virtual std::optional<std::string> Plugin_SendMessageToAndroid(const std::string& command) = 0;
    /// Has the native side hand `command` back through the message bridge.
    virtual std::optional<std::string> Plugin_SendMessageToApp(const std::string& command) = 0;

    /// The plug-in's settings, which can be used before it is initialised.
    virtual void Plugin_SetExtraParameter(const std::string& groupId, const std::string& key,
                                          const std::string& value) = 0;
    virtual std::optional<std::string> Plugin_GetExtraParameter(const std::string& groupId, const std::string& key) = 0;

    virtual void Platform_Initialize(int network, const std::string& appKey, InitializedCallback done) = 0;
    /// False if the client could not be made. The caller chooses the handle.
    virtual bool Platform_CreateClient(int64_t handle, int network, int adFormat, AdListener listener) = 0;
    /// Frees the client with its listener and the ads it still holds. Callbacks under way may still arrive.
    virtual void Platform_DisposeClient(int64_t handle) = 0;

    virtual void Client_SetExtraParameter(int64_t handle, const std::string& unitId, const std::string& key,
                                          const std::string& value) = 0;
    virtual bool Client_IsReady(int64_t handle, const std::string& unitId) = 0;
    /// For banners; the size is in dp.
    virtual void Client_Load(int64_t handle, const std::string& unitId, int width, int height, int adPosition) = 0;
    virtual void Client_Load(int64_t handle, const std::string& unitId) = 0;
    virtual void Client_Show(int64_t handle, const std::string& unitId) = 0;
    virtual void Client_Hide(int64_t handle, const std::string& unitId) = 0;
    virtual void Client_Destroy(int64_t handle, const std::string& unitId) = 0;

    virtual void Client_NotifyWinOrLoss(int64_t handle, const std::string& unitId, bool win) = 0;
    /// While set, a unit that has bid waits for `Client_NotifyLoadAdCreativeOrNot` before it loads its ad.
    virtual void Client_SetInterceptAdCreativeRequest(int64_t handle, const std::string& unitId, bool isIntercept) = 0;
    virtual bool Client_IsInterceptAdCreativeRequest(int64_t handle, const std::string& unitId) = 0;
    virtual void Client_NotifyLoadAdCreativeOrNot(int64_t handle, const std::string& unitId, bool isLoad) = 0;
};

/// The plug-in's own key-value store, which the consent SDK also writes to. A key that holds another type reads as the
/// fallback. Main thread only.
class IAdPluginStore {
public:
    virtual ~IAdPluginStore() = default;

    virtual void PutString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;
    virtual void PutInt(const std::string& key, int value) = 0;
    virtual int GetInt(const std::string& key, int fallback) const = 0;
    virtual void PutFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float fallback) const = 0;
    virtual void PutLong(const std::string& key, int64_t value) = 0;
    virtual int64_t GetLong(const std::string& key, int64_t fallback) const = 0;
    virtual void PutBoolean(const std::string& key, bool value) = 0;
    virtual bool GetBoolean(const std::string& key, bool fallback) const = 0;
    virtual bool Contains(const std::string& key) const = 0;
    virtual void Remove(const std::string& key) = 0;
};

}  // namespace vialto::platform
