/*
 * Turns an AppLovin unit's latency report, a JSON array with one object per network, into
 * "adslog_load_latency" events. `OnInstantUpdate` must come before a unit's result, because it
 * stores the request id and format under which the report is sent; a result for an unknown unit is
 * dropped. Both results, loaded and failed, then go through the same transformation.
 */
#include "mediation/analytics/load_latency_event_helper.hpp"

#include <set>

#include <fmt/format.h>
#include <re2/re2.h>

#include "base/immortal.hpp"
#include "base/json.hpp"
#include "base/text.hpp"
#include "mediation/analytics/ads_log_analytics_executor.hpp"
#include "mediation/analytics/ads_log_event_handler.hpp"
#include "mediation/core/ad_error.hpp"
#include "mediation/core/plugin_ad.hpp"
#include "mediation/core/request_parameter.hpp"
#include "mediation/util/json_text.hpp"

namespace vialto::admux {
namespace {

// An event's keys and values are limited in length and number.
constexpr size_t kEntriesAnEvent = 16;
// Counted in UTF-16 units and applied before the position is appended, so a finished key can be a
// little longer.
constexpr size_t kLongestName = 36;
constexpr size_t kLongestPlacement = 80;

/// A parameter key is made of word characters and begins with a letter.
std::string ToKey(std::string name) {
    // "7-Net" loses its hyphen and gets a letter in front: "a7Net". A name of nothing but signs
    // ends as "a", a blank one as "empty".
    static const Immortal<RE2> kNoWordCharacter(R"([^\pL\pN_])");
    static const Immortal<RE2> kLetterFirst(R"(^\pL)");
    if (IsBlank(name)) return "empty";
    RE2::GlobalReplace(&name, *kNoWordCharacter, "");
    if (!RE2::PartialMatch(name, *kLetterFirst)) name.insert(0, "a");
    return std::string(TruncateUtf16(name, kLongestName));
}

void SendLatencyEvent(const LoadLatencyInfo& info, const std::optional<std::string>& report) {
    if (!report) return;
    for (auto& parameters : LoadLatencyEventHelper::TransformLatencyEvent(info, *report)) {
        AdsLogAnalyticsExecutor::Execute("adslog_load_latency", std::move(parameters));
    }
}

}  // namespace

std::vector<nimbra::EventParameters> LoadLatencyEventHelper::TransformLatencyEvent(const LoadLatencyInfo& info,
                                                                                   std::string_view loadLatency) {
    Json entries;
    try {
        entries = ParseJson(loadLatency);
    } catch (const JsonError&) {
        return {};
    }
    // One entry that isn't an object discards the whole report. An empty array passes, but gives
    // no events.
    if (!entries.is_array() || !std::ranges::all_of(entries, &Json::is_object)) return {};

    std::vector<nimbra::EventParameters> events;
    for (size_t position = 0; position < entries.size(); ++position) {
        // Starts a new event at positions 0, 16, 32 and so on: 20 entries make two events, with 16
        // and 4.
        if (position % kEntriesAnEvent == 0) events.emplace_back();
        const Json& entry = entries[position];
        events.back().emplace_back(
            fmt::format("{}_{}", ToKey(JsonMemberText(entry, "network_name")), position),
            fmt::format("{}|{}|{}", TruncateUtf16(JsonMemberText(entry, "placement_id"), kLongestPlacement),
                        JsonMemberText(entry, "latency"), JsonMemberText(entry, "load_status")));
    }
    // Added last and to each event, so that every part of a split report can be matched to its
    // request. They come on top of the 16 entries.
    for (auto& parameters : events) {
        parameters.emplace_back("sdk_unit_id", info.unitId);
        parameters.emplace_back("request_id", info.requestId);
        parameters.emplace_back("ad_format", static_cast<int>(info.adFormat));
    }
    return events;
}

void LoadLatencyEventHelper::OnInstantUpdate(const RequestParameter& reqParam, const AdParameter& adParam) {
    if (adParam.GetPlatform() != Platform::Applovin) return;
    // A newer request for the same unit replaces the older one, so a report is credited to the
    // latest.
    _unitIdToRequestIdDict[adParam.reqSdkUnitId] = {adParam.reqSdkUnitId, reqParam.adFormat,
                                                    AdsLogEventHandler::GetRequestId(reqParam, adParam)};
}

void LoadLatencyEventHelper::OnAdLoaded(const std::string& unitId, const IPluginAd* pluginAd) const {
    // Static, so all instances share it and an ad's id is remembered until the process ends.
    static Immortal<std::set<std::string>> idsAlreadySent;
    const auto* ad = dynamic_cast<const RevenuePluginAd*>(pluginAd);
    const auto unit = _unitIdToRequestIdDict.find(unitId);
    // These checks come before the id is stored, so an ad whose report isn't there yet can still
    // send it later. A null `pluginAd` fails the cast and ends here as well.
    if (!ad || !ad->GetLoadLatency() || unit == _unitIdToRequestIdDict.end()) return;
    // A fullscreen unit reports the ad it holds again each time it is asked.
    if (unit->second.adFormat != AdFormat::Banner && !idsAlreadySent->insert(ad->Id()).second) return;
    SendLatencyEvent(unit->second, ad->GetLoadLatency());
}

// No ids are compared here: each failure that brings a report is sent.
void LoadLatencyEventHelper::OnAdFailedToLoad(const std::string& unitId, const AdErrorClient& error) const {
    const auto unit = _unitIdToRequestIdDict.find(unitId);
    if (unit != _unitIdToRequestIdDict.end()) SendLatencyEvent(unit->second, error.GetLoadLatency());
}

}  // namespace vialto::admux
