/*
 * Reports loads and the life of ads to one shared handler, without changing what the loads do. The
 * three load overrides report the request, wrap the session callback so that the result is
 * reported on its way back, and hand the rest to `OriginApi()`. Fullscreen ads come in through
 * `CallFullScreenTriggerEvent`, banners through `OnFirstShow`. Both then wait for the ad's own
 * show call before listeners for impressions, clicks, payments and endings are attached, so an ad
 * must be handed over before it is shown.
 */
#include "mediation/analytics/mediation_analytic_api.hpp"

#include <utility>

#include "mediation/analytics/analytics_event_handler.hpp"
#include "mediation/api/zenit_mediation.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/results.hpp"
#include "mediation/engine/ads/loaded_ad.hpp"
#include "mediation/util/game_time.hpp"
#include "mediation/util/logging.hpp"

// The listeners here are left on the ad's own events. They die with the ad, so a plain reference to it is safe.
namespace vialto::admux {
namespace {

AnalyticsEventHandler& Handler() {
    static Immortal<AnalyticsEventHandler> handler;
    return *handler;
}

/// Reports the request, and gives a callback that reports its result before it passes it on.
SessionCallback ReportLoad(const RequestParameter& reqParam, SessionCallback onSessionCallback) {
    // Runs while the arguments of the origin's load are evaluated, so the request is reported
    // before the load starts, even one that fails at once.
    Handler().OnAdRequest(reqParam);
    return [start = GameTime::GetTimestamps(), callback = std::move(onSessionCallback)](const SessionResult& result) {
        const int64_t costTime = GameTime::GetTimestamps() - start;
        if (result.Success()) {
            Handler().OnAdLoaded(*result.GetResult(), costTime);
        } else {
            Handler().OnAdLoadFailed(*result.ReqParam(), costTime, *result.GetError());
        }
        callback(result);
    };
}

// An interstitial ends with a plain close; other fullscreen formats end with `OnRewardOver`, which
// also tells whether the reward was earned.
void TrackEnding(IFullScreenAd& ad) {
    ad.OnAdFailedToShowEvent()
        .Subscribe([&ad](const AdError& error) { Handler().OnAdDisplayFailed(ad, *error); })
        .Detach();
    if (ad.ReqParam()->adFormat == AdFormat::Interstitial) {
        ad.OnAdClosedEvent().Subscribe([&ad] { Handler().OnAdClose(ad); }).Detach();
        return;
    }
    // Shared, because both listeners outlive this call and one writes what the other reads. The
    // reward counts only if its event comes before the close; without one, the close reports
    // false.
    const auto rewarded = std::make_shared<bool>(false);
    ad.OnUserEarnedRewardEvent().Subscribe([rewarded](const Reward&) { *rewarded = true; }).Detach();
    ad.OnAdClosedEvent().Subscribe([&ad, rewarded] { Handler().OnRewardOver(ad, *rewarded); }).Detach();
}

// Runs inside the ad's show call. A fullscreen show is reported here, but a banner's is left to
// `OnEveryShow`, or its first show would count twice.
void TrackAdBehavior(IMediationAd& ad) {
    if (auto* fullScreenAd = dynamic_cast<IFullScreenAd*>(&ad)) {
        Handler().OnAdShow(ad);
        TrackEnding(*fullScreenAd);
    }
    const auto onClicked = [&ad] {
        Handler().OnAdClick(ad);
        ZenitMediation::AdClickedEvent(ad);
    };
    ad.OnAdImpressionEvent().Subscribe([&ad] { Handler().OnAdImpression(ad); }).Detach();
    ad.OnAdClickedEvent().Subscribe(onClicked).Detach();
    ad.OnAdPaidEvent()
        .Subscribe([&ad](const AdValue& value, const auto& extras) { Handler().OnAdPaid(ad, value, extras); })
        .Detach();
}

// The ad's value is read once, at the show call, and repeated in each later line; the amount
// actually paid is passed only with OnAdPaid.
void LogAdBehavior(IMediationAd& ad) {
    const auto log = [&ad, value = ad.GetValue()](const char* behavior, const AdValue* paid = nullptr,
                                                  const IAdErrorClient* error = nullptr) {
        L::Do("Out", behavior, ad.ReqParam().get(), &ad.AdParam(), value, paid, error);
    };
    // Takes events with any arguments and drops them. The listener must copy `log`, since it
    // outlives this function; `logEach` itself may hold references, as it is used only here.
    const auto logEach = [&](auto& event, const char* behavior) {
        event.Subscribe([log, behavior](const auto&...) { log(behavior); }).Detach();
    };
    log("CallShowAd");
    ad.OnAdPaidEvent().Subscribe([log](const AdValue& paid, const auto&) { log("OnAdPaid", &paid); }).Detach();
    logEach(ad.OnAdImpressionEvent(), "OnAdImpression");
    logEach(ad.OnAdClickedEvent(), "OnAdClicked");
    if (auto* banner = dynamic_cast<IBannerAd*>(&ad)) {
        logEach(banner->OnAdDetailOpenedEvent(), "OnAdDetailOpened");
        logEach(banner->OnAdDetailClosedEvent(), "OnAdDetailClose");
    } else if (auto* fullScreenAd = dynamic_cast<IFullScreenAd*>(&ad)) {
        fullScreenAd->OnAdFailedToShowEvent()
            .Subscribe([log](const AdError& error) { log("OnAdFailedToShow", nullptr, error.get()); })
            .Detach();
        logEach(fullScreenAd->OnAdClosedEvent(), "OnAdClosed");
        logEach(fullScreenAd->OnUserEarnedRewardEvent(), "OnUserEarnedReward");
    }
}

// Call it once for an ad: a second call would add a second set of listeners and report its events
// twice. The log switch is read here, so turning it on later doesn't affect ads already handed
// over.
void TrackAdBehaviorOnCallShow(IMediationAd& ad) {
    ad.OnCallShowMethodEvent().Subscribe([&ad] { TrackAdBehavior(ad); }).Detach();
    if (Mediation::IsShowLog()) ad.OnCallShowMethodEvent().Subscribe([&ad] { LogAdBehavior(ad); }).Detach();
}

}  // namespace

MediationAnalyticApi::MediationAnalyticApi() {
    BannerShowEvents& banners = BannerShowEvents::Instance();
    banners.OnFirstShow.Subscribe(TrackAdBehaviorOnCallShow).Detach();
    banners.OnEveryShow.Subscribe([](const IBannerAd& ad) { Handler().OnAdShow(ad); }).Detach();
}

// The static is built once, so a repeated call sets the same delegate and doesn't subscribe to the
// banner events again.
void MediationAnalyticApi::Proxy() {
    static Immortal<MediationAnalyticApi> adAnalyticApi;
    Mediation::Instance().SetApiDelegate(*adAnalyticApi);
}

void MediationAnalyticApi::CallLoadAdEventSingle(AdFormat adFormat) {
    Handler().OnLoadAdSingle(adFormat);
}

void MediationAnalyticApi::CallFullScreenTriggerEvent(const std::string& cacheInfo, bool requesting,
                                                      const TriggerData& triggerData, IFullScreenAd* ad) {
    Handler().OnFullScreenTrigger(cacheInfo, requesting, triggerData, ad);
    if (ad) TrackAdBehaviorOnCallShow(*ad);
}

void MediationAnalyticApi::LoadBanner(std::shared_ptr<BannerRequestParameter> reqParam,
                                      BannerAdCallback onRawSingleLoadedEvent, BannerAdCallback onSingleLoadedEvent,
                                      SessionCallback onSessionCallback) {
    // `reqParam` is copied, not moved: arguments are evaluated in no fixed order, and another one
    // dereferences it.
    OriginApi().LoadBanner(reqParam, std::move(onRawSingleLoadedEvent), std::move(onSingleLoadedEvent),
                           ReportLoad(*reqParam, std::move(onSessionCallback)));
}

void MediationAnalyticApi::LoadInterstitial(std::shared_ptr<RequestParameter> reqParam,
                                            FullScreenAdCallback onSingleLoadedEvent,
                                            SessionCallback onSessionCallback) {
    OriginApi().LoadInterstitial(reqParam, std::move(onSingleLoadedEvent),
                                 ReportLoad(*reqParam, std::move(onSessionCallback)));
}

void MediationAnalyticApi::LoadReward(std::shared_ptr<RequestParameter> reqParam,
                                      FullScreenAdCallback onSingleLoadedEvent, SessionCallback onSessionCallback) {
    OriginApi().LoadReward(reqParam, std::move(onSingleLoadedEvent),
                           ReportLoad(*reqParam, std::move(onSessionCallback)));
}

}  // namespace vialto::admux
