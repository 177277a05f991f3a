/*
 * Follows each request of a fullscreen group from its start to the click on its ad, and reports
 * every step with its duration. The outer handler subscribes to the group's events and keeps one
 * inner handler per request, keyed by the request's address. The request event must come first,
 * because the later ones find their handler with `at`, which throws for an unknown request. The
 * inner handler puts the request's fixed parameters in front of each event's own and passes the
 * lot to the executor. It listens in stages: a loaded ad is watched for its show call, and only
 * that call adds the listeners for failure, impression and click.
 */
#include "mediation/analytics/ads_log_event_handler.hpp"

#include <optional>

#include <fmt/format.h>

#include "mediation/analytics/ads_log_analytics_executor.hpp"
#include "mediation/api/abs_ad_loader.hpp"
#include "mediation/engine/groups/cs_v10_request_group.hpp"
#include "mediation/util/extensions.hpp"
#include "mediation/util/game_time.hpp"

namespace vialto::admux {

using Parameters = nimbra::EventParameters;

// Sent as its number in "err_type" (0, 1, 2), so a change of order changes the meaning of the
// data.
enum class AdsErrorType { LoadError, BiddingError, ImpressionError };

/// The events of one request. It listens to its ads by plain reference: an ad's listeners die with the ad.
class SingleAdLogEventHandler final : public Mortal {
public:
    /// Reports the request's start.
    explicit SingleAdLogEventHandler(const IRequest& request) : _baseParameters(BaseParametersOf(request)) {
        // Members are initialised before the body runs, so the base parameters and the start stamp
        // are already there.
        Send("adslog_request", CsParametersOf(request));
    }

    void OnSingleBiddingSuccessEvent(IMediationAd& bid) {
        Send("adslog_bidding_response", {{"duration", Since(_requestTime)}});
        bid.OnBiddingCreativeRequestEvent().Subscribe(*this, [this](RequestFacebookCreativeReason reason) {
            // Any reason other than `AfterWaiting` is reported as "win_before_waiting".
            const bool waited = reason == RequestFacebookCreativeReason::AfterWaiting;
            Send("adslog_bidding_ad_request",
                 {{"request_opportunity", waited ? "after_waiting" : "win_before_waiting"}});
        });
    }

    // Shared by failed bids, loads and shows. The duration counts from the request in all three
    // cases, so for a failed show it includes the time the ad lay in wait.
    void OnAdsError(AdsErrorType type, const IAdErrorClient& error) const {
        Send("adslog_error", {{"duration", Since(_requestTime)},
                              {"err_type", static_cast<int>(type)},
                              {"err_msg", Extensions::ToAnalyticsErrorMessage(error)}});
    }

    void OnSingleLoadedEvent(IFullScreenAd& ad) {
        // Kept as a member because the impression measures its own duration from this stamp.
        _fillTime = GameTime::GetTimestamps();
        Send("adslog_filled", WithValue({{"duration", _fillTime - _requestTime}}, ad));
        ad.OnCallShowMethodEvent().Subscribe(*this, [this, &ad] { FollowShow(ad); });
    }

private:
    static int64_t Since(int64_t stamp) { return GameTime::GetTimestamps() - stamp; }

    // An ad without trigger data gives an empty scene, so the parameter is present either way.
    static std::string SceneOf(const IMediationAd& ad) { return ad.GetTriggerData() ? ad.GetTriggerData()->scene : ""; }

    // Static, as it runs in the constructor's initialiser list, before the object is complete. Its
    // result is built once and copied into each event.
    static Parameters BaseParametersOf(const IRequest& request) {
        const RequestParameter& load = *request.ReqParam();
        const AdParameter& unit = request.AdParam();
        Parameters parameters = {{"config_id", load.controller.conf_id},
                                 {"ad_format", static_cast<int>(load.adFormat)},
                                 {"load_method", static_cast<int>(load.controller.concurrent)},
                                 {"placement_id", load.placementId},
                                 {"request_id", AdsLogEventHandler::GetRequestId(load, unit)},
                                 {"platform", static_cast<int>(unit.GetPlatform())},
                                 {"step", unit.adStep},
                                 {"sdk_app_id", unit.SdkAppID()},
                                 {"sdk_unit_id", unit.SdkUnitId()}};
        // The key is left out, not sent empty, when the unit has no request type.
        if (unit.requestType) parameters.emplace_back("request_type", *unit.requestType);
        return parameters;
    }

    // Empty unless the group is a `CsV10RequestGroup` and the unit is AdMob's; the pointer cast
    // gives null for any other group.
    static Parameters CsParametersOf(const IRequest& request) {
        const auto* group = dynamic_cast<const CsV10RequestGroup*>(&request.RequestGroup());
        if (!group || request.AdParam().GetPlatform() != Platform::Admob) return {};
        const CsConfProvider::Conf& conf = group->GetCsConf();
        // An order of -1 marks a unit for which the configuration has none.
        return {{"admob_cs_tier", conf.level}, {"cs_order", conf.OrderOf(request.AdParam()).value_or(-1)}};
    }

    /// Facebook's prices are not to be passed on.
    static Parameters WithValue(Parameters parameters, const IMediationAd& ad) {
        // A value of zero or less is left out too, for any platform.
        if (ad.AdParam().GetPlatform() != Platform::Facebook && ad.GetValue() > 0) {
            parameters.emplace_back("filled_value", ad.GetValue());
        }
        return parameters;
    }

    // Runs at the show call, so the listeners are in place for what the show then brings.
    void FollowShow(IFullScreenAd& ad) {
        ad.OnAdFailedToShowEvent().Subscribe(
            *this, [this](const AdError& error) { OnAdsError(AdsErrorType::ImpressionError, *error); });
        ad.OnAdImpressionEvent().Subscribe(*this, [this, &ad] { OnImpression(ad); });
        ad.OnAdClickedEvent().Subscribe(*this, [this, &ad] {
            // Counts from the impression; -1 stands for a click with no impression noted before
            // it.
            Send("adslog_click",
                 {{"scene", SceneOf(ad)}, {"duration", _impressionTime ? Since(*_impressionTime) : -1}});
        });
    }

    // The duration is the wait between fill and impression. An ad filled at 5000 and seen at 12000
    // reports 7000, and a click at 15000 then reports 3000.
    void OnImpression(const IMediationAd& ad) {
        _impressionTime = GameTime::GetTimestamps();
        Parameters parameters = {{"scene", SceneOf(ad)}, {"duration", *_impressionTime - _fillTime}};
        if (ad.ReqParam()->controller.concurrent == ConcurrentMode::CsMax) {
            parameters.emplace_back("upward", static_cast<int>(ad.GetExtraData().maxAdImpressionType4CsMax));
        }
        Send("adslog_imp", WithValue(std::move(parameters), ad));
    }

    // Works on a copy, since the base parameters serve every later event of the request as well.
    void Send(std::string eventName, const Parameters& own) const {
        Parameters parameters = _baseParameters;
        parameters.insert(parameters.end(), own.begin(), own.end());
        AdsLogAnalyticsExecutor::Execute(std::move(eventName), std::move(parameters));
    }

    const Parameters _baseParameters;
    const int64_t _requestTime = GameTime::GetTimestamps();
    int64_t _fillTime = 0;
    // Empty until the impression, which lets a click tell "not seen yet" from a real stamp.
    std::optional<int64_t> _impressionTime;
};

// Both are defined here because the header only declares `SingleAdLogEventHandler`, and the map's
// `unique_ptr` needs the complete type to delete it.
AdsLogEventHandler::AdsLogEventHandler() = default;
AdsLogEventHandler::~AdsLogEventHandler() = default;

std::string AdsLogEventHandler::GetRequestId(const RequestParameter& reqParam, const AdParameter& adParam) {
    // Request key "abc" and step 2 give "abc_2".
    return fmt::format("{}_{}", reqParam.requestKey, adParam.adStep);
}

// Has to run before the group starts: a request raised earlier would get no handler, and its next
// event would throw in `HandlerOf`.
void AdsLogEventHandler::NotifyBeforeStartRequestGroup(BaseRequestGroup& group) {
    if (group.ReqParam().adFormat == AdFormat::Banner) return;
    group.OnSingleRequestEvent.Subscribe(
        *this, [this](IRequest& request) { _handlers[&request] = std::make_unique<SingleAdLogEventHandler>(request); });
    group.OnSingleBiddingSuccessEvent.Subscribe(
        *this, [this](const AdPtr& bid) { HandlerOf(bid->Request()).OnSingleBiddingSuccessEvent(*bid); });
    group.OnSingleBiddingFailureEvent.Subscribe(*this, [this](IRequest& request, const AdError& error) {
        HandlerOf(request).OnAdsError(AdsErrorType::BiddingError, *error);
    });
    group.OnSingleLoadedEvent.Subscribe(*this, [this](const AdPtr& ad) {
        // The reference cast throws `std::bad_cast` for an ad that isn't fullscreen; the banner
        // check at the top keeps banners from getting here.
        HandlerOf(ad->Request()).OnSingleLoadedEvent(dynamic_cast<IFullScreenAd&>(*ad));
    });
    group.OnSingleFailToLoadEvent.Subscribe(*this, [this](IRequest& request, const AdError& error) {
        HandlerOf(request).OnAdsError(AdsErrorType::LoadError, *error);
    });
}

}  // namespace vialto::admux
