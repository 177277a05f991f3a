#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mediation/analytics/load_latency_event_helper.hpp"
#include "mediation/bridge/ad_client.hpp"
#include "mediation/engine/clients/client_callbacks.hpp"

namespace vialto::admux {

/// One network's SDK in one format: passes commands to its bridge, and the bridge's callbacks, parsed, to the
/// requests and ads that wait for them. Subclasses only decide who those are. Main thread only.
///
/// A bad argument to a command is logged as an exception and changes nothing; the two queries throw instead.
class BaseAdClient : public IBridgedAdClient, public std::enable_shared_from_this<BaseAdClient> {
public:
    ~BaseAdClient() override;

    /// Whether all requests of a format share this client, which then is never destroyed.
    virtual bool IsSingleAdClient() const = 0;

    virtual void SetLoadCallback(const std::string& unitId, std::weak_ptr<ILoadCallback> callback) = 0;
    virtual void StopLoad(const std::string& /*unitId*/, const ILoadCallback& /*callback*/) {}
    virtual void StartWatch(const std::string& unitId, std::weak_ptr<IMediationAdCallback> callback) = 0;
    virtual void StopWatch(const std::string& /*unitId*/, const IMediationAdCallback& /*callback*/) {}

    /// The native ad that the unit holds from an earlier load, where the client keeps one.
    virtual PluginAdPtr GetPluginAd(const std::string& /*unitId*/) const { return nullptr; }

    /// Each request calls this once, when it is made.
    void OnInstantUpdate(const RequestParameter& reqParam, const AdParameter& adParam);
    /// The configured id of a requested unit; the two differ in test mode.
    std::string MappingSdkUnitId(const std::string& reqSdkUnitId) const;

    IAdClientBridge& NativeAdClientBridge() const { return *_adClientBridge; }

    int64_t UniqueId() const final { return _uniqueId; }
    AdFormat Format() const final { return _adFormat; }
    Platform GetPlatform() const final { return _platform; }
    bool IsDestroyed() const final { return _isDestroyed; }

    void LoadAd(const std::string& unitId, AdSize adSize, AdPosition adPosition) final;
    void LoadAd(const std::string& unitId) final;
    void SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) final;
    bool IsReady(const std::string& unitId) const final;
    void Show(const std::string& unitId) final;
    void Hide(const std::string& unitId) final;
    void Destroy(const std::string& unitId) final;
    void NotifyWin(const std::string& unitId) final;
    void NotifyLoss(const std::string& unitId) final;
    void SetInterceptAdCreativeRequest(const std::string& unitId, bool isIntercept) final;
    bool IsInterceptAdCreativeRequest(const std::string& unitId) const final;
    void NotifyLoadAdCreative(const std::string& unitId) final;
    void NotifyNotLoadAdCreative(const std::string& unitId) final;

    void OnAdBiddingSuccess(const std::string& unitId, const AdPayload& mediationAd) final;
    void OnAdBiddingFailure(const std::string& unitId, const ErrorPayload& errorClient) final;
    void OnAdLoaded(const std::string& unitId, const AdPayload& mediationAd) final;
    void OnAdFailedToLoad(const std::string& unitId, const ErrorPayload& errorClient) final;
    void OnAdFailedToShow(const std::string& unitId, const ErrorPayload& errorClient) final;
    void OnAdImpression(const std::string& unitId) final;
    void OnAdPaid(const std::string& unitId, int64_t valueInMicros, const std::string& currencyCode,
                  const std::string& jsonExtraParams) final;
    void OnAdClicked(const std::string& unitId) final;
    void OnUserEarnedReward(const std::string& unitId) final;
    void OnAdClosed(const std::string& unitId) final;
    void OnBannerDetailOpened(const std::string& unitId) final;
    void OnBannerDetailClosed(const std::string& unitId) final;

protected:
    using LoadCallbacks = std::vector<std::weak_ptr<ILoadCallback>>;
    using Watchers = std::vector<std::weak_ptr<IMediationAdCallback>>;

    BaseAdClient(AdFormat adFormat, Platform platform);

    /// Who hears of a bid.
    virtual LoadCallbacks TakeBiddingCallbacks() { return {}; }
    /// Who hears of a load result; `loaded` is null after a failure.
    virtual LoadCallbacks TakeLoadCallbacks(const std::string& unitId, const PluginAdPtr& loaded) = 0;
    virtual Watchers WatchersOf(const std::string& unitId) const = 0;
    /// Who hears that a fullscreen ad closed or failed to show.
    virtual Watchers TakeWatchers(const std::string& unitId) { return WatchersOf(unitId); }
    virtual bool ReportsRevenueOf(const std::string& /*unitId*/) const { return true; }

private:
    /// Runs a command or callback behind the check of its unit id, keeping the client alive meanwhile.
    void Run(const std::string& unitId, const std::function<void()>& step);
    void Command(const std::string& unitId, void (IAdClientBridge::*command)(const std::string&));
    void Load(const std::string& unitId, bool asBanner, const std::function<void()>& load);
    void ExpectBanner(bool banner) const;
    PluginAdPtr ToPluginAd(const AdPayload& mediationAd) const;

    const AdFormat _adFormat;
    const Platform _platform;
    const int64_t _uniqueId;
    /// Configured unit ids by requested ones.
    std::map<std::string, std::string> _sdkUnitMapping;
    LoadLatencyEventHelper _loadLatencyEventHelper;
    bool _isDestroyed = false;
    std::unique_ptr<IAdClientBridge> _adClientBridge;
};

}  // namespace vialto::admux
