#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <boost/describe/enum.hpp>

#include "base/event.hpp"
#include "mediation/api/ad_info.hpp"
#include "mediation/core/ad_error.hpp"
#include "mediation/core/plugin_ad.hpp"

// A loaded ad, as everything above the engine sees it. Ads are shared, and each keeps the load that made it alive, so a
// listener of an ad must not own that ad. Main thread only.

namespace vialto::admux {

class IRequest;
class RequestParameter;
struct AdParameter;
struct TriggerData;

/// Where a price-tier load stood when its ad was shown.
BOOST_DEFINE_ENUM_CLASS(MaxAdImpressionType4CsMax, NotUpwardBecauseTime, NotUpwardBecauseValue, Upwarding,
                        UpwardFailure, UpwardSuccess)

BOOST_DEFINE_ENUM_CLASS(RequestFacebookCreativeReason, WinBeforeWaiting, AfterWaiting)

/// What an ad carries for the analytics.
struct ExtraData {
    MaxAdImpressionType4CsMax maxAdImpressionType4CsMax = MaxAdImpressionType4CsMax::NotUpwardBecauseTime;

    // The network behind a mediating one; empty for the others.
    std::string networkId;
    std::string networkName;
    std::string networkPlacement;
};

/// Tells a bidding network how its bid did.
class IAdNotifier {
public:
    virtual ~IAdNotifier() = default;

    virtual void NotifyWin(const std::string& unitId) = 0;
    virtual void NotifyLoss(const std::string& unitId) = 0;
};

/// Decides about the creative of a bid that is being held back.
class IBiddingAdController {
public:
    virtual ~IBiddingAdController() = default;

    virtual bool IsInterceptAdCreativeRequest() const = 0;
    virtual void NotifyLoadAdCreative(RequestFacebookCreativeReason reason) = 0;
    virtual void NotifyNotLoadAdCreative() = 0;
};

class IAdController : public IBiddingAdController {
public:
    /// The record is shared because a banner loader renews it for each show.
    virtual void Show(std::shared_ptr<const TriggerData> triggerData) = 0;
    virtual void Hide() = 0;
    /// Gives the ad up. A native ad that other ads share stays.
    virtual void Dispose() = 0;
    virtual void Destroy() = 0;
};

class IMediationAd : public IAdController, public IAdNotifier {
public:
    virtual IRequest& Request() const = 0;
    virtual const std::shared_ptr<RequestParameter>& ReqParam() const = 0;
    virtual const AdParameter& AdParam() const = 0;
    virtual const PluginAdPtr& GetPluginAd() const = 0;
    /// Takes over the description and the value of a banner that has refreshed itself.
    virtual void ExtractDataFromPluginAd(PluginAdPtr pluginAd) = 0;
    virtual ExtraData& GetExtraData() = 0;
    virtual const ExtraData& GetExtraData() const = 0;
    /// That of the latest show; null before the first.
    virtual const TriggerData* GetTriggerData() const = 0;

    /// The price of a thousand impressions, in dollars.
    virtual double GetValue() const = 0;
    /// An earlier ad stands for the same native one.
    virtual bool IsDuplicateAd() const = 0;
    virtual bool IsWinner() const = 0;
    /// An ad that has won stays a winner.
    virtual void SetIsWinner(bool winner) = 0;
    /// Throws for a banner.
    virtual bool IsReady() const = 0;
    /// Whether the ad has expired.
    virtual bool Invalidate() const = 0;
    /// Both are `GameTime` stamps; the show time is 0 before the first show.
    virtual int64_t GetCreatedTime() const = 0;
    virtual int64_t GetCallShowTime() const = 0;
    virtual std::string ToString() const = 0;
    virtual std::string ToSimpleString() const = 0;

    virtual Event<>& OnWinnerEvent() = 0;
    /// Raised by the first `Show`, before the network is asked.
    virtual Event<>& OnCallShowMethodEvent() = 0;
    virtual Event<RequestFacebookCreativeReason>& OnBiddingCreativeRequestEvent() = 0;

    virtual Event<const AdValue&, const std::optional<ExtraParams>&>& OnAdPaidEvent() = 0;
    virtual Event<>& OnAdImpressionEvent() = 0;
    virtual Event<>& OnAdClickedEvent() = 0;
};

class IFullScreenAd : public IMediationAd {
public:
    virtual Event<const AdError&>& OnAdFailedToShowEvent() = 0;
    virtual Event<>& OnAdClosedEvent() = 0;
    virtual Event<const Reward&>& OnUserEarnedRewardEvent() = 0;
};

class IBannerAd : public IMediationAd {
public:
    virtual Event<>& OnAdDetailOpenedEvent() = 0;
    virtual Event<>& OnAdDetailClosedEvent() = 0;
};

}  // namespace vialto::admux
