// Who an ad client answers to. It holds them weakly: one that has gone is simply not told.
#pragma once

#include <optional>

#include "mediation/api/ad_info.hpp"
#include "mediation/core/ad_error.hpp"
#include "mediation/core/plugin_ad.hpp"

namespace vialto::admux {

/// A request that waits for its unit to load.
class ILoadCallback {
public:
    virtual ~ILoadCallback() = default;
    virtual void OnBiddingSuccess(const PluginAdPtr& pluginAd) = 0;
    virtual void OnBiddingFailure(const AdError& error) = 0;
    virtual void OnLoadSuccess(const PluginAdPtr& pluginAd) = 0;
    virtual void OnLoadFailed(const AdError& error) = 0;
};

/// A loaded ad that watches what becomes of its unit on screen. Each format overrides its own share.
class IMediationAdCallback {
public:
    virtual ~IMediationAdCallback() = default;
    virtual void OnAdImpression() = 0;
    virtual void OnAdPaid(const AdValue& adValue, const std::optional<ExtraParams>& extraParams) = 0;
    virtual void OnAdClicked() = 0;

    virtual void OnAdFailedToShow(const AdError& /*error*/) {}
    virtual void OnUserEarnedReward(const Reward& /*reward*/) {}
    virtual void OnAdClosed() {}

    virtual void OnAdDetailOpened() {}
    virtual void OnAdDetailClosed() {}
};

}  // namespace vialto::admux
