#pragma once

#include <cstdint>
#include <string>

#include "mediation/api/ad_types.hpp"
#include "mediation/core/ad_error.hpp"
#include "mediation/core/mediation_ad.hpp"
#include "mediation/core/plugin_ad.hpp"

// What an ad client of the engine and its bridge to a native or simulated client know of each other. Every `unitId` is
// the id that the network was asked for. Main thread only.

namespace vialto::admux {

/// Holds the creative of a bidding unit back after its bid, until the bid is known to win.
class IBiddingAdApi {
public:
    virtual ~IBiddingAdApi() = default;

    virtual void SetInterceptAdCreativeRequest(const std::string& unitId, bool isIntercept) = 0;
    virtual bool IsInterceptAdCreativeRequest(const std::string& unitId) const = 0;
    virtual void NotifyLoadAdCreative(const std::string& unitId) = 0;
    virtual void NotifyNotLoadAdCreative(const std::string& unitId) = 0;
};

/// One network's SDK in one format. Commands return at once; what comes of them arrives as callbacks.
class IAdClient : public IAdNotifier, public IBiddingAdApi {
public:
    virtual int64_t UniqueId() const = 0;
    virtual bool IsDestroyed() const = 0;

    /// For banners.
    virtual void LoadAd(const std::string& unitId, AdSize adSize, AdPosition adPosition) = 0;
    /// For fullscreen ads.
    virtual void LoadAd(const std::string& unitId) = 0;
    virtual void SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) = 0;
    virtual bool IsReady(const std::string& unitId) const = 0;
    virtual void Show(const std::string& unitId) = 0;
    virtual void Hide(const std::string& unitId) = 0;
    virtual void Destroy(const std::string& unitId) = 0;
};

/// What a bridge reports to its ad client. The client may be let go of inside a callback, so it keeps itself alive
/// while one runs; the bridge doesn't touch itself afterwards.
class IAdMappingCallback {
public:
    virtual ~IAdMappingCallback() = default;

    virtual void OnAdBiddingSuccess(const std::string& unitId, const AdPayload& mediationAd) = 0;
    virtual void OnAdBiddingFailure(const std::string& unitId, const ErrorPayload& errorClient) = 0;
    virtual void OnAdLoaded(const std::string& unitId, const AdPayload& mediationAd) = 0;
    virtual void OnAdFailedToLoad(const std::string& unitId, const ErrorPayload& errorClient) = 0;
    virtual void OnAdFailedToShow(const std::string& unitId, const ErrorPayload& errorClient) = 0;
    virtual void OnAdImpression(const std::string& unitId) = 0;
    /// `jsonExtraParams` is empty if there are none.
    virtual void OnAdPaid(const std::string& unitId, int64_t valueInMicros, const std::string& currencyCode,
                          const std::string& jsonExtraParams) = 0;
    virtual void OnAdClicked(const std::string& unitId) = 0;
    virtual void OnUserEarnedReward(const std::string& unitId) = 0;
    virtual void OnAdClosed(const std::string& unitId) = 0;
    virtual void OnBannerDetailOpened(const std::string& unitId) = 0;
    virtual void OnBannerDetailClosed(const std::string& unitId) = 0;
};

/// An ad client as its bridge sees it. The client owns the bridge, and must be able to answer `UniqueId`, `Format` and
/// `GetPlatform` when it makes it.
class IBridgedAdClient : public IAdClient, public IAdMappingCallback {
public:
    virtual AdFormat Format() const = 0;
    virtual Platform GetPlatform() const = 0;
};

/// Once a bridge is gone, so are its native client and every callback that was still on its way.
class IAdClientBridge : public IAdClient {
public:
    /// False if the native client could not be made: nothing will load.
    virtual bool AdClientCreated() const = 0;
};

}  // namespace vialto::admux
