#pragma once

#include <memory>

#include "base/event.hpp"
#include "mediation/core/ad_error.hpp"
#include "mediation/core/mediation_ad.hpp"
#include "mediation/core/request_parameter.hpp"

namespace vialto::admux {

class BaseAdClient;
class BaseRequestGroup;

using AdPtr = std::shared_ptr<IMediationAd>;

/// Loads one ad unit under a time-out, and finishes exactly once. Its group owns it. Main thread only.
class IRequest {
public:
    virtual ~IRequest() = default;

    virtual BaseRequestGroup& RequestGroup() const = 0;
    virtual const std::shared_ptr<RequestParameter>& ReqParam() const = 0;
    virtual const AdParameter& AdParam() const = 0;
    /// Null for a format that can't be loaded.
    virtual BaseAdClient* AdClient() const = 0;

    /// Throws if it was started before.
    virtual void Start() = 0;
    /// Does nothing before `Start`.
    virtual void Stop() = 0;

    Event<> OnAdRequestEvent;
    Event<const AdPtr&> OnAdBiddingSuccessEvent;
    Event<const AdError&> OnAdBiddingFailureEvent;
    /// Every load, also those that a banner makes by itself after the request has finished.
    Event<const AdPtr&> OnRawAdLoadedEvent;
    Event<const AdPtr&> OnAdLoadedEvent;
    Event<const AdError&> OnAdFailToLoadEvent;
    /// Last of all, with the ad or with null. Its listeners are then dropped.
    Event<const AdPtr&> OnCompletedEvent;
};

}  // namespace vialto::admux
