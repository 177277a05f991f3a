/*
 * Remembers the last fullscreen show event in memory and writes it to the stored preferences when
 * the app pauses under an ad. A resume clears the record. The next launch turns a surviving record
 * back into event parameters and sends them. Numbers pass through the JSON as numbers, so they
 * come out with their kind intact.
 */
#include "mediation/loaders/fullscreen_ad_killed_helper.hpp"

#include <utility>

#include "base/immortal.hpp"
#include "base/json.hpp"
#include "mediation/analytics/analysis_module.hpp"
#include "mediation/analytics/analytics_event_handler.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/loaders/full_screen_loader.hpp"
#include "mediation/storage/ad_prefs.hpp"
#include "mediation/util/game_time.hpp"
#include "mediation/util/json_text.hpp"
#include "mediation/util/logging.hpp"

namespace vialto::admux {
namespace {

struct ShowEvent {
    AdFormat adFormat = AdFormat::UnKnown;
    int64_t timestamp = 0;
    nimbra::EventParameters parameters;
};

ShowEvent& LastShow() {
    static Immortal<ShowEvent> show;
    return *show;
}

nimbra::EventParameter ToParameter(const std::string& key, const Json& value) {
    // Integers are asked for first, because is_number is true for them too: 3 becomes an int64_t,
    // 2.5 a double, and anything else text.
    if (value.is_number_integer()) return {key, value.get<int64_t>()};
    if (value.is_number()) return {key, value.get<double>()};
    return {key, JsonValueText(value)};
}

}  // namespace

void FullscreenAdKilledHelper::OnAdAnalyticsEventSend(AdFormat adFormat, std::string_view eventName,
                                                      const nimbra::EventParameters& parameters) {
    if (!Mediation::IsFullScreenAdFormat(adFormat)) return;
    if (eventName != AnalyticsEventHandler::GenerateEventName(adFormat, "show")) return;
    LastShow() = {adFormat, GameTime::GetTimestamps(), parameters};
}

void FullscreenAdKilledHelper::OnAppPaused() {
    if (!FullScreenLoader::IsFullscreenAdDisplaying()) return;
    const ShowEvent& show = LastShow();
    const int64_t now = GameTime::GetTimestamps();
    // With a show at 1000 and a pause at 4000, time_to_killed is 3000, in the unit of
    // GetTimestamps.
    Json record{{"ad_format", static_cast<int>(show.adFormat)},
                {"killed_timestamp", now},
                {"time_to_killed", now - show.timestamp}};
    // Written after the three fixed fields, so a show parameter with the same key replaces the
    // fixed value.
    for (const nimbra::EventParameter& parameter : show.parameters) {
        std::visit([&](const auto& value) { record[parameter.key] = value; }, parameter.value);
    }
    AdPrefs::SetFullscreenAdKilledInfo(DumpJson(record));
}

void FullscreenAdKilledHelper::OnAppResumed() {
    AdPrefs::SetFullscreenAdKilledInfo("");
}

void FullscreenAdKilledHelper::OnApplicationLaunch() {
    const std::string text = AdPrefs::FullscreenAdKilledInfo();
    if (text.empty()) return;
    // Erased before the parse, so neither exit below leaves it for another launch.
    AdPrefs::SetFullscreenAdKilledInfo("");

    const std::optional<Json> record = TryParseJsonObject(text);
    if (!record) return L::W("The record of a killed ad is unreadable: " + text);
    nimbra::EventParameters parameters;
    for (const auto& [key, value] : record->items()) parameters.push_back(ToParameter(key, value));
    AnalysisModule::SendEvent("lib_fullscreen_ad_killed", std::move(parameters));
}

}  // namespace vialto::admux
