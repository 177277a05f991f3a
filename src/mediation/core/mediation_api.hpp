#pragma once

#include <functional>
#include <memory>

namespace vialto::admux {

class BannerRequestParameter;
class IBannerAd;
class IFullScreenAd;
class RequestParameter;
class SessionResult;

using BannerAdCallback = std::function<void(const std::shared_ptr<IBannerAd>&)>;
using FullScreenAdCallback = std::function<void(const std::shared_ptr<IFullScreenAd>&)>;
using SessionCallback = std::function<void(const SessionResult&)>;

/// The way of every ad load. `onSingleLoadedEvent` hears of each unit that loads; `onSessionCallback` is called
/// exactly once, perhaps inside the call. Only that one must be given. Main thread only.
class IMediationApi {
public:
    virtual ~IMediationApi() = default;

    /// `onRawSingleLoadedEvent` also hears of the loads that a banner makes by itself after the session has ended.
    virtual void LoadBanner(std::shared_ptr<BannerRequestParameter> reqParam, BannerAdCallback onRawSingleLoadedEvent,
                            BannerAdCallback onSingleLoadedEvent, SessionCallback onSessionCallback) = 0;
    virtual void LoadInterstitial(std::shared_ptr<RequestParameter> reqParam, FullScreenAdCallback onSingleLoadedEvent,
                                  SessionCallback onSessionCallback) = 0;
    virtual void LoadReward(std::shared_ptr<RequestParameter> reqParam, FullScreenAdCallback onSingleLoadedEvent,
                            SessionCallback onSessionCallback) = 0;
};

/// Base of a decorator, which adds its work and forwards to the API that was current when it was made.
class MergeMediationApi : public IMediationApi {
protected:
    MergeMediationApi();

    IMediationApi& OriginApi() const { return _originApi; }

private:
    IMediationApi& _originApi;
};

}  // namespace vialto::admux
