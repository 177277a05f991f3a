/*
 * Turns each load request into a session of its own and keeps the configuration that placements
 * are looked up in. The public load methods only choose the ad type; the shared template
 * subscribes the callbacks, opens the session and then starts a configuration fetch if one is due.
 * That fetch leaves the session data untouched: it applies a country code and reports its outcome
 * to the analytics. Session data changes only through `SetSessionData`, which replaces it as a
 * whole.
 */
#include "mediation/core/mediation_api_impl.hpp"

#include <algorithm>
#include <utility>

#include "base/log.hpp"
#include "base/text.hpp"
#include "mediation/analytics/analysis_module.hpp"
#include "mediation/config/mediation_config_manager.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/mediation_ad.hpp"
#include "mediation/core/request_parameter.hpp"
#include "mediation/core/results.hpp"
#include "mediation/engine/mediation_ad_session.hpp"
#include "mediation/storage/ad_prefs.hpp"
#include "mediation/util/extensions.hpp"
#include "mediation/util/game_time.hpp"
#include "mediation/util/logging.hpp"

namespace vialto::admux {
namespace {

// Wraps the caller's callback so that the outcome is logged before the caller acts on it. A result
// with an ad counts as loaded and is logged with its value; one without is logged with its error.
SessionCallback Logged(SessionCallback onSessionCallback) {
    return [callback = std::move(onSessionCallback)](const SessionResult& result) {
        if (const IMediationAd* ad = result.GetResult().get()) {
            L::Do("Out", "onAdLoaded", result.ReqParam().get(), &ad->AdParam(), ad->GetValue());
        } else {
            L::Do("Out", "onAdFailedToLoad", result.ReqParam().get(), nullptr, 0, nullptr, result.GetError().get());
        }
        callback(result);
    };
}

template <class Ad>
using AdCallback = std::function<void(const std::shared_ptr<Ad>&)>;

// The session's events carry the base ad type, so the pointer is cast down without a check. `Ad`
// must therefore match the format of the request, or the callback receives an object of the wrong
// type. An empty callback is not subscribed at all.
template <class Ad>
void Relay(MediationAdSession& session, Event<const AdPtr&>& event, AdCallback<Ad> callback) {
    if (!callback) return;
    event.Subscribe(session,
                    [callback = std::move(callback)](const AdPtr& ad) { callback(std::static_pointer_cast<Ad>(ad)); });
}

template <class Ad>
void Load(std::shared_ptr<RequestParameter> reqParam, AdCallback<Ad> onRawSingleLoadedEvent,
          AdCallback<Ad> onSingleLoadedEvent, SessionCallback onSessionCallback) {
    // Wrapped before the branch, so a request that never gets a session is logged like any other.
    SessionCallback onResult = Logged(std::move(onSessionCallback));
    if (!reqParam->controller.IsEmpty()) {
        const auto session = std::make_shared<MediationAdSession>(std::move(reqParam));
        // All subscriptions come before `Open`, which may already raise events; a later one could
        // miss the session's only result.
        Relay(*session, session->OnRawSingleLoadedEvent, std::move(onRawSingleLoadedEvent));
        Relay(*session, session->OnSingleLoadedEvent, std::move(onSingleLoadedEvent));
        session->OnSessionCallback.Subscribe(*session, std::move(onResult));
        session->Open();
    } else {
        // No session is made here: the failure reaches the caller before the load method returns.
        onResult(SessionResult::WithFailed(MediationError::NoMatchedController, std::move(reqParam)));
    }
    MediationApiImpl::TryRefreshMediationConfig();
}

}  // namespace

void MediationApiImpl::SetSessionData(std::vector<MediationController> controllers, AdsGlobalConfig globalConfig) {
    _sessionControllers = std::move(controllers);
    _sessionAdsGlobalConfig = std::move(globalConfig);
    // Runs on the stored copies, after the move, so the lookups below hand out units that are
    // already numbered.
    for (MediationController& controller : _sessionControllers) Extensions::InjectIndex(controller.ad);
}

MediationController MediationApiImpl::FindControllerForPlacementId(const std::string& placementId) const {
    const auto found = std::ranges::find(_sessionControllers, placementId, &MediationController::app_placement_id);
    // Returns a copy, which a later `SetSessionData` does not alter.
    return found == _sessionControllers.end() ? MediationController() : *found;
}

std::string MediationApiImpl::FindAppKeyForPlatform(Platform platform) const {
    for (const MediationController& controller : _sessionControllers) {
        const auto found = std::ranges::find(controller.ad, platform, &PlatformMedium::platform_id);
        if (found != controller.ad.end()) return found->placement_app_id;
    }
    return {};
}

void MediationApiImpl::LoadBanner(std::shared_ptr<BannerRequestParameter> reqParam,
                                  BannerAdCallback onRawSingleLoadedEvent, BannerAdCallback onSingleLoadedEvent,
                                  SessionCallback onSessionCallback) {
    Load<IBannerAd>(std::move(reqParam), std::move(onRawSingleLoadedEvent), std::move(onSingleLoadedEvent),
                    std::move(onSessionCallback));
}

void MediationApiImpl::LoadInterstitial(std::shared_ptr<RequestParameter> reqParam,
                                        FullScreenAdCallback onSingleLoadedEvent, SessionCallback onSessionCallback) {
    Load<IFullScreenAd>(std::move(reqParam), nullptr, std::move(onSingleLoadedEvent), std::move(onSessionCallback));
}

void MediationApiImpl::LoadReward(std::shared_ptr<RequestParameter> reqParam, FullScreenAdCallback onSingleLoadedEvent,
                                  SessionCallback onSessionCallback) {
    // The request carries its format; nothing else differs.
    LoadInterstitial(std::move(reqParam), std::move(onSingleLoadedEvent), std::move(onSessionCallback));
}

Task<> MediationApiImpl::RefreshMediationConfig() {
    const int64_t start = GameTime::GetTimestamps();
    std::optional<ResponseData> response;
    std::string failureReason = "null";
    try {
        response = co_await MediationConfigManager::RefreshControllerFromServer();
    } catch (...) {
        // The text stays "null" when the fetch returns nothing without throwing, so the report can
        // tell that case from an exception, whose message replaces it.
        failureReason = MessageOf(std::current_exception());
    }
    if (response && !IsBlank(response->ip_country)) Mediation::Instance().SetCountryCode(response->ip_country);
    SendAdConfigStatistical(response, GameTime::GetTimestamps() - start, failureReason);
}

void MediationApiImpl::TryRefreshMediationConfig() {
    if (MediationConfigManager::ShouldRefresh()) RefreshMediationConfig();
}

void MediationApiImpl::SendAdConfigStatistical(const std::optional<ResponseData>& response, int64_t loadTime,
                                               const std::string& failureReason) {
    const bool firstSend = !AdPrefs::AdConfigStatisticalHasSend();
    // The mark is stored before the event goes out, so later reports, in later runs too, carry a
    // false `firstSend`.
    if (firstSend) AdPrefs::SetAdConfigStatisticalSend();

    nimbra::EventParameters parameters{
        {"load_time", loadTime}, {"firstSend", FlagText(firstSend)}, {"isSuccess", FlagText(response.has_value())}};
    if (response && !response->ip_country.empty()) parameters.emplace_back("cc", response->ip_country);
    if (!response && !failureReason.empty()) {
        parameters.emplace_back("reason", Extensions::ToAnalysisEventValue(failureReason));
    }
    // -1 marks a fetch without a response, as opposed to a region value that the server gave.
    parameters.emplace_back("do_not_sell_region", response ? response->do_not_sell_region : -1);
    AnalysisModule::SendEvent("lib_ad_config_result", std::move(parameters));
}

}  // namespace vialto::admux
