/*
 * Builds the events of an ad's life in layers. Each public method collects what is special to its
 * step, then `SendRequestEvent` or `SendAdEvent` forms the name, and the local `SendEvent` adds
 * the request, the ad and the library before handing over to `AnalysisModule`. What is added about
 * an ad depends on the ending of the event's name, so names and parameters can't be changed apart.
 * The only state is a set of stamps per format, written by loads, triggers and impressions and
 * read by the next trigger. Some ads of the CS-level methods are also reported by a second, "bi_"
 * event.
 */
#include "mediation/analytics/analytics_event_handler.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "mediation/analytics/analysis_module.hpp"
#include "mediation/analytics/facebook_bid_estimate.hpp"
#include "mediation/api/abs_ad_loader.hpp"
#include "mediation/cache/ad_cache_holder.hpp"
#include "mediation/consent/ump_controller.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/loaders/fullscreen_ad_killed_helper.hpp"
#include "mediation/util/extensions.hpp"
#include "mediation/util/game_time.hpp"
#include "mediation/util/utils2.hpp"

namespace vialto::admux {
namespace {

using nimbra::EventParameter;
using nimbra::EventParameters;

/// The endings of the events that belong to the showing of an ad.
constexpr std::string_view kAfterTrigger[] = {"_ad_trigger",        "_ad_show", "_ad_display_faile",
                                              "_ad_display_failed", "_ad_paid", "_ad_impression",
                                              "_ad_click",          "_ad_over", "_ad_closed"};

/// The backend knows it by this spelling.
constexpr char kErrorMessage[] = "error_massage";

AdFormat FormatOf(const IMediationAd& ad) {
    return ad.ReqParam()->adFormat;
}

// Parameters

void Append(EventParameters& parameters, const EventParameters& more) {
    parameters.insert(parameters.end(), more.begin(), more.end());
}

void AddUnlessEmpty(EventParameters& parameters, const char* key, const std::string& text) {
    if (!text.empty()) parameters.emplace_back(key, text);
}

// The scene is empty, not missing, if the ad has no trigger data.
EventParameter ImpressionScene(const IMediationAd& ad) {
    return {"impression_scene", ad.GetTriggerData() ? ad.GetTriggerData()->scene : ""};
}

// Milliseconds between the ad's creation and now, so the same ad gives a larger figure at each
// later step.
EventParameter StorageTime(const IMediationAd& ad) {
    return {"ad_storage_time", GameTime::GetTimestamps() - ad.GetCreatedTime()};
}

// Counts from the call to show, not from the impression event.
EventParameter ImpressionTime(const IMediationAd& ad) {
    return {"impression_time", GameTime::GetTimestamps() - ad.GetCallShowTime()};
}

void AddController(EventParameters& parameters, const MediationController& controller) {
    parameters.emplace_back("load_method", static_cast<int>(controller.concurrent));
    AddUnlessEmpty(parameters, "conf_id", controller.conf_id);
}

// Adds nothing on the controller if it is empty, so "load_method" is then missing and not 0.
void AddRequest(EventParameters& parameters, const RequestParameter& reqParam) {
    Append(parameters, {{"request_key", reqParam.requestKey}, {"placement_id", reqParam.placementId}});
    if (!reqParam.controller.IsEmpty()) AddController(parameters, reqParam.controller);
}

void AddServingNetwork(EventParameters& parameters, const std::string& id, const std::string& name,
                       const std::string& placement) {
    AddUnlessEmpty(parameters, "network_id", id);
    AddUnlessEmpty(parameters, "network_name", name);
    AddUnlessEmpty(parameters, "network_placement", placement);
}

// Every ad event gets the unit, platform and step; the rest is only for names with one of the
// endings above. A name ending in "_ad_fill" stops after the first three, while "bi_ad_click" goes
// on, since it ends in "_ad_click".
void AddAd(EventParameters& parameters, std::string_view eventName, const IMediationAd& ad) {
    const AdParameter& unit = ad.AdParam();
    Append(parameters,
           {{"unit_id", unit.SdkUnitId()}, {"platform", static_cast<int>(unit.GetPlatform())}, {"step", unit.adStep}});
    if (std::ranges::none_of(kAfterTrigger, [&](std::string_view end) { return eventName.ends_with(end); })) return;

    const bool isTrigger = eventName.ends_with("_ad_trigger");
    // The trigger is sent without its request, so `AddRequest` doesn't run and the controller has
    // to be added here. For other ad events that would double it.
    if (isTrigger) AddController(parameters, ad.ReqParam()->controller);
    // A payment names its own network, and a banner's changes with each refresh.
    if (FormatOf(ad) != AdFormat::Banner && Mediation::IsMediationPlatform(unit.GetPlatform()) &&
        !eventName.ends_with("_ad_paid")) {
        const ExtraData& extra = ad.GetExtraData();
        AddServingNetwork(parameters, extra.networkId, extra.networkName, extra.networkPlacement);
    }
    // `OnFullScreenTrigger` has already added these extras to its own event, so a trigger is
    // passed over here.
    if (!isTrigger && ad.GetTriggerData()) {
        Append(parameters, ad.GetTriggerData()->localExtraParams->BuildDataForAnalytics());
    }
}

// Sending

/// Ends the event with what is known of the request and of the ad, either of which may be null, and of the library.
void SendEvent(std::string eventName, const RequestParameter* reqParam, const IMediationAd* ad,
               EventParameters parameters) {
    if (reqParam) AddRequest(parameters, *reqParam);
    if (ad) AddAd(parameters, eventName, *ad);
    Append(parameters, {{"app_id", Mediation::Instance().AppId()},
                        {"sdk_vcode", Mediation::kVersionCode},
                        {"sdk_vname", Mediation::kVersionName}});
    // Comes after all parameters are added and before the name and list are moved away, so the
    // helper sees the complete event. An event without a request, such as the trigger, doesn't
    // reach it.
    if (reqParam) FullscreenAdKilledHelper::OnAdAnalyticsEventSend(reqParam->adFormat, eventName, parameters);
    AnalysisModule::SendEvent(std::move(eventName), std::move(parameters));
}

void SendRequestEvent(const RequestParameter& reqParam, std::string_view action, EventParameters parameters) {
    SendEvent(AnalyticsEventHandler::GenerateEventName(reqParam.adFormat, action), &reqParam, nullptr,
              std::move(parameters));
}

void SendAdEvent(const IMediationAd& ad, std::string_view action, EventParameters parameters) {
    SendEvent(AnalyticsEventHandler::GenerateEventName(FormatOf(ad), action), ad.ReqParam().get(), &ad,
              std::move(parameters));
}

// True only if both hold: the ad's load used one of the methods that `IsCsV10Plus` accepts, and
// the unit belongs to `platform`.
bool IsCsLevelAd(const IMediationAd& ad, Platform platform) {
    return Utils2::IsCsV10Plus(ad.ReqParam()->controller.concurrent) && ad.AdParam().GetPlatform() == platform;
}

/// The CS-level methods report their AdMob and Facebook ads a second time, the latter with the units around its bid.
void OnBiAdEvent(std::string eventName, const IMediationAd& ad, EventParameter time) {
    EventParameters parameters{ImpressionScene(ad), std::move(time), {"ad_style", static_cast<int>(FormatOf(ad))}};
    if (IsCsLevelAd(ad, Platform::Facebook)) {
        const FbValueScope scope = FacebookBidEstimate::Neighbours(ad);
        // A missing neighbour is named by its side: an ad with no unit above it reports "highest",
        // one with none below it "lowest".
        Append(parameters, {{"value_higher", scope.upperUnitId.value_or("highest")},
                            {"value_lower", scope.lowerUnitId.value_or("lowest")}});
    } else if (!IsCsLevelAd(ad, Platform::Admob)) {
        // Ads of other platforms or load methods send no second event.
        return;
    }
    SendEvent(std::move(eventName), ad.ReqParam().get(), &ad, std::move(parameters));
}

}  // namespace

// The result is the format's name, "_ad_" and the action. For `Reward`, "display_failed" comes out
// with the ending "_ad_display_faile", which is why the list of endings above holds both
// spellings.
std::string AnalyticsEventHandler::GenerateEventName(AdFormat adFormat, std::string_view action) {
    const std::string format = AdFormatName::Name(adFormat);
    if (format.empty()) throw std::invalid_argument("The adFormat [" + EnumName(adFormat) + "] is not support.");
    // The backend knows this one event by a name that lacks its last letter.
    if (adFormat == AdFormat::Reward && action == "display_failed") action = "display_faile";
    return fmt::format("{}_ad_{}", format, action);
}

void AnalyticsEventHandler::OnLoadAdSingle(AdFormat adFormat) {
    // The first use of a format creates its entry with all stamps at 0.
    _lastActionTimes[adFormat].lastReqTime = GameTime::GetTimestamps();
}

// The cache state is added for fullscreen formats only.
void AnalyticsEventHandler::OnAdRequest(const RequestParameter& reqParam) {
    EventParameters parameters{{"request_scene", reqParam.GetScene()}};
    if (Mediation::IsFullScreenAdFormat(reqParam.adFormat)) {
        parameters.emplace_back("cache", AdCacheHolder::GetInstance(reqParam.adFormat).GetCacheInfo());
    }
    SendRequestEvent(reqParam, "request", std::move(parameters));
}

// `costTime` is sent as given, under "request_time"; nothing is measured here.
void AnalyticsEventHandler::OnAdLoaded(const IMediationAd& ad, int64_t costTime) {
    if (FormatOf(ad) == AdFormat::Banner) return;
    SendAdEvent(ad, "fill", {{"request_scene", ad.ReqParam()->GetScene()}, {"request_time", costTime}});
}

void AnalyticsEventHandler::OnAdLoadFailed(const RequestParameter& reqParam, int64_t costTime,
                                           const IAdErrorClient& errorClient) {
    if (reqParam.adFormat == AdFormat::Banner) return;
    SendRequestEvent(reqParam, "failed",
                     {{"request_scene", reqParam.GetScene()},
                      {"request_time", costTime},
                      {kErrorMessage, Extensions::ToAnalyticsErrorMessage(errorClient)}});
}

// Reports a request to show an ad, whether or not there was one. The request key and storage time
// need an ad and are left out without one; the placement comes from the trigger, so it is present
// in both cases.
void AnalyticsEventHandler::OnFullScreenTrigger(const std::string& cacheInfo, bool requesting,
                                                const TriggerData& triggerData, const IFullScreenAd* ad) {
    EventParameters parameters{
        {"cache", cacheInfo}, {"requesting", FlagText(requesting)}, {"impression_scene", triggerData.scene}};
    if (ad) parameters.emplace_back("request_key", ad->ReqParam()->requestKey);
    parameters.emplace_back("placement_id", triggerData.placementId);
    if (ad) parameters.push_back(StorageTime(*ad));

    // A reference into the map, so the new trigger stamp below is stored for the next call.
    AdLastActionTime& last = _lastActionTimes[triggerData.adFormat];
    // The three values are stamps, not elapsed times, and a step that hasn't happened yet is left
    // out.
    if (last.lastReqTime > 0) parameters.emplace_back("last_req_time", last.lastReqTime);
    if (last.lastTriggerTime > 0) parameters.emplace_back("last_trigger_time", last.lastTriggerTime);
    if (last.lastImpTime > 0) parameters.emplace_back("last_imp_time", last.lastImpTime);
    // Must follow the reads above, or the event would report itself as the last trigger. With
    // triggers at 1000 and 4000, the second sends 1000.
    last.lastTriggerTime = GameTime::GetTimestamps();

    // Sent only while initialisation is incomplete and consent doesn't allow requests; in all
    // other cases the key is absent.
    if (!Mediation::Instance().IsInitialComplete() && !UmpController::CanRequestAds()) {
        parameters.emplace_back("UMP_not_allowed", "TRUE");
    }
    Append(parameters, triggerData.localExtraParams->BuildDataForAnalytics());
    // The request is passed as null even if there is an ad, because its key and placement are
    // already in the list and would otherwise appear twice.
    SendEvent(GenerateEventName(triggerData.adFormat, "trigger"), nullptr, ad, std::move(parameters));
}

void AnalyticsEventHandler::OnAdShow(const IMediationAd& ad) {
    SendAdEvent(ad, "show", {ImpressionScene(ad), StorageTime(ad)});
}

// The action is given in its full spelling; `GenerateEventName` shortens it where the backend
// needs that.
void AnalyticsEventHandler::OnAdDisplayFailed(const IMediationAd& ad, const IAdErrorClient& errorClient) {
    SendAdEvent(ad, "display_failed",
                {ImpressionScene(ad), {kErrorMessage, Extensions::ToAnalyticsErrorMessage(errorClient)}});
}

// Sends up to three events in a fixed order: the impression, the paid event for a CS-level
// Facebook ad, and the second "bi_" event.
void AnalyticsEventHandler::OnAdImpression(const IMediationAd& ad) {
    // Sends nothing by itself; the format's next trigger reports it as "last_imp_time".
    _lastActionTimes[FormatOf(ad)].lastImpTime = GameTime::GetTimestamps();
    SendAdEvent(ad, "impression", {ImpressionScene(ad), StorageTime(ad)});
    if (IsCsLevelAd(ad, Platform::Facebook)) {
        // The bid itself may not be passed on: the game gets an estimate, and the event a mark in place of a figure.
        FacebookBidEstimate::OnUacCalled4FBBid(ad);
        // There are no extra parameters for such a payment, so the event carries no serving
        // network.
        OnAdPaid(ad, {.value = -1, .currencyCode = "USD"}, std::nullopt);
    }
    OnBiAdEvent("bi_ad_impression", ad, StorageTime(ad));
}

void AnalyticsEventHandler::OnAdClick(const IMediationAd& ad) {
    // Both click events measure from the show call, each with its own reading of the clock, so
    // their times may differ slightly.
    SendAdEvent(ad, "click", {ImpressionScene(ad), ImpressionTime(ad)});
    OnBiAdEvent("bi_ad_click", ad, ImpressionTime(ad));
}

void AnalyticsEventHandler::OnAdPaid(const IMediationAd& ad, const AdValue& adValue,
                                     const std::optional<ExtraParams>& extraParams) {
    EventParameters parameters{ImpressionScene(ad),
                               {"revenue", adValue.value},
                               {"currency", adValue.currencyCode.empty() ? "unknown" : adValue.currencyCode}};
    // The network is taken from the payment itself, as `AddAd` skips it for names ending in
    // "_ad_paid". Without extra parameters, or on a platform that isn't a mediation one, it is
    // left out.
    if (const Platform platform = ad.AdParam().GetPlatform(); extraParams && Mediation::IsMediationPlatform(platform)) {
        // The id is a number turned into text and so never empty; the name and placement disappear
        // from the event when they are missing.
        AddServingNetwork(parameters, std::to_string(extraParams->NetworkId(platform)),
                          extraParams->NetworkName().value_or(""), extraParams->NetworkPlacement().value_or(""));
    }
    SendAdEvent(ad, "paid", std::move(parameters));
}

void AnalyticsEventHandler::OnRewardOver(const IMediationAd& ad, bool hadGotReward) {
    // "rewarded" goes out as a `bool`, not through `FlagText`, and so is spelled differently from
    // the other flags.
    SendAdEvent(ad, "over", {ImpressionScene(ad), ImpressionTime(ad), {"rewarded", hadGotReward}});
}

void AnalyticsEventHandler::OnAdClose(const IMediationAd& ad) {
    SendAdEvent(ad, "closed", {ImpressionScene(ad), ImpressionTime(ad)});
}

}  // namespace vialto::admux
