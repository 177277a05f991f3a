/*
 * Moves the install referrer to the main thread and splits there into two paths. A text that
 * begins with the click id prefix marks the player as a campaign user and starts a lookup at the
 * backend, whose reply is sent to analytics and supplies campaign names for the service to report.
 * Other texts go to analytics only, as their UTM values and as the raw text in pieces. Failures in
 * the lookup end as log lines.
 */
#include "framework/attribution/firebase_referrer_callback.hpp"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/encoding.hpp"
#include "base/log.hpp"
#include "base/record.hpp"
#include "base/text.hpp"
#include "framework/attribution/attribution_storage.hpp"
#include "framework/runtime/game_context.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "platform/device.hpp"
#include "platform/http.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

constexpr char kLookupEvent[] = "lib_google_deeplink_server";

// The lookup's reply, under the server's names.

struct Response {
    // Zero, which is also the value before parsing, makes ProcessReply stop without sending
    // anything.
    int code = 0;
    std::string data;  ///< The JSON text of a `ConversionResult`.
};
BOOST_DESCRIBE_STRUCT(Response, (), (code, data))

struct AdEvent {
    std::string ad_event_id;
    std::string conversion_metric;
    double timestamp = 0;
    std::string campaign_type;
    std::int64_t campaign_id = 0;
    // The one field that is reported as a campaign; the whole event goes to analytics.
    std::string campaign_name;
    std::string ad_type;
    std::int64_t external_customer_id = 0;
    std::int64_t location = 0;
    std::string network_type;
    std::string network_subtype;
    std::string video_id;
    std::string keyword;
    std::string match_type;
    std::string placement;
    std::int64_t ad_group_id = 0;
    std::string ad_group_name;
    std::string creative_id;
};
// These names serve twice, as keys in the server's JSON and as parameter names in ParametersOf.
// Renaming a member changes both, and a member left out here isn't sent to analytics.
BOOST_DESCRIBE_STRUCT(AdEvent, (),
                      (ad_event_id, conversion_metric, timestamp, campaign_type, campaign_id, campaign_name, ad_type,
                       external_customer_id, location, network_type, network_subtype, video_id, keyword, match_type,
                       placement, ad_group_id, ad_group_name, creative_id))

struct ConversionResult {
    std::vector<AdEvent> ad_events;
    // Optional, so that a reply without the list adds no parameter in ComplaintsOf.
    std::optional<std::vector<std::string>> errors;
    std::optional<std::vector<std::string>> warnings;
};
BOOST_DESCRIBE_STRUCT(ConversionResult, (), (ad_events, errors, warnings))

template <class T>
std::optional<T> ReadUnlessBlank(const std::string& text) {
    // Blank text counts as no value and never reaches the parser; malformed text throws.
    return IsBlank(text) ? std::nullopt : FromJsonText<std::optional<T>>(text);
}

EventParameters ParametersOf(const AdEvent& event) {
    EventParameters parameters;
    ForEachField(event, [&]<class Field>(std::string_view key, const Field& value) {
        // Has to be decided at compile time, because CutToParameter doesn't accept the number
        // fields. Those are passed on as numbers, while texts are cut to kLongestParameter.
        if constexpr (std::is_same_v<Field, std::string>) {
            parameters.emplace_back(std::string(key), CutToParameter(value));
        } else {
            parameters.emplace_back(std::string(key), value);
        }
    });
    return parameters;
}

EventParameters ComplaintsOf(const ConversionResult& result) {
    EventParameters parameters;
    // Several messages become one parameter: "a" and "b" are sent as "a|b".
    if (result.errors) parameters.emplace_back("errors", Join(*result.errors, "|"));
    if (result.warnings) parameters.emplace_back("warnings", Join(*result.warnings, "|"));
    return parameters;
}

/// The statuses that a log line names; the others are shown by number.
enum class StatusCode {
    OK = 200,
    NoContent = 204,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    InternalServerError = 500,
    BadGateway = 502,
    ServiceUnavailable = 503,
    GatewayTimeout = 504,
};
// Names are looked up through this description, so a status added to the enum must be added here
// as well.
BOOST_DESCRIBE_ENUM(StatusCode, OK, NoContent, BadRequest, Unauthorized, Forbidden, NotFound, InternalServerError,
                    BadGateway, ServiceUnavailable, GatewayTimeout)

platform::HttpRequest LookupRequest(const std::string& clickId) {
    const auto& native = platform::Get<platform::IInstallReferrer>();
    const Seconds timestamp = Clock::Now().time_since_epoch();
    // Fifteen significant digits write the seconds without an exponent and keep fractions:
    // 1700000000.25 stays as it is. The click id comes from outside, so it is encoded to keep its
    // characters from changing the query.
    return {.method = platform::HttpMethod::Post,
            .url = fmt::format("https://campaign.{}/mcc{}&app_event_type=first_open&timestamp={:.15g}&eea=0"
                               "&market_referrer_gclid={}&pkg={}",
                               GameContext::Domain(), native.LookupQueryStart(), timestamp.count(),
                               PercentEncode(clickId), platform::Get<platform::IDevice>().App().id),
            .headers = {{"User-Agent", native.LookupUserAgent()}}};
}

void ReportUtmReferrer(std::string_view referrer) {
    if (referrer.empty()) return;
    const HttpUtils::NameValues query = HttpUtils::ParseQueryImpl(referrer);
    EventParameters utm;
    for (const char* name : {"utm_source", "utm_medium", "utm_campaign", "utm_term"}) {
        // A missing name and an empty value are treated alike, and neither adds a parameter.
        const std::string value = CutToParameter(JoinedValues(query, name).value_or(""));
        if (!value.empty()) utm.emplace_back(name, value);
    }
    // Sent only if at least one of the four names has a value; the raw pieces below are sent for
    // every referrer that isn't empty.
    if (!utm.empty()) SendAttributionEvent("lib_google_install_referrer", std::move(utm));

    EventParameters pieces;
    // Splits the raw text over numbered parameters: 250 ASCII characters become referrer_0 and
    // referrer_1 with 100 each and referrer_2 with 50.
    while (!referrer.empty()) {
        const std::string piece = CutToParameter(referrer);
        pieces.emplace_back(fmt::format("referrer_{}", pieces.size()), piece);
        // Advances by what was really cut, which may be less than the limit, so no text is lost
        // between pieces. The loop ends only because a cut of a non-empty text is never empty.
        referrer.remove_prefix(piece.size());
    }
    SendAttributionEvent("analysis_referrer", std::move(pieces));
}

}  // namespace

void FirebaseReferrerCallback::onSuccess(const std::string& referrer) {
    // The storage and the analytics helpers belong to the main thread, while this may be called on
    // another. The referrer is captured by copy because the caller's string may be gone when the
    // posted work runs.
    MainThreadSyncContext::Post(
        [this, referrer] { referrer.starts_with(GCLID_PREFIX) ? OnClickId(referrer) : ReportUtmReferrer(referrer); });
}

void FirebaseReferrerCallback::onError(const std::string& errorMessage) {
    vialto::Log::Error("ANDROID_CALLBACK : Error   : " + errorMessage);
}

void FirebaseReferrerCallback::OnClickId(const std::string& referrer) {
    // "gclid=abc&x=1" gives the campaign "gclid=abc" and the click id "abc". Without an '&', find
    // returns npos and the whole text is taken. The caller has checked the prefix, so the substr
    // below can't go out of range.
    const std::string campaign = referrer.substr(0, referrer.find('&'));
    std::string clickId = campaign.substr(GCLID_PREFIX.size());
    GclidLog("get campaign from referrer =>" + (clickId.empty() ? "NULL" : campaign), LogLevel::Debug);
    // Done before the lookup, so a lookup that fails doesn't cost the flag. The campaign's name
    // isn't known yet, so the click id with its prefix stands in for it.
    AttributionStorage::RecordCampaignUserFlag(AttributionPlatform::Firebase, campaign);
    LookUp(std::move(clickId));
}

// The caller drops the task, so no one would see an exception from it; that is why the whole body
// sits in a try. The id is taken by value to live in the coroutine across the await.
Task<> FirebaseReferrerCallback::LookUp(std::string clickId) {
    try {
        const platform::HttpRequest request = LookupRequest(clickId);
        GclidLog("url = " + request.url, LogLevel::Debug);
        const platform::HttpResponse reply = co_await platform::Get<platform::IHttpClient>().SendAsync(request);
        // Thrown only to reach the handler below, which logs it like the other failures.
        if (!reply.Answered()) throw std::runtime_error("The campaign lookup got no answer.\n" + reply.errorText);

        GclidLog(fmt::format("Firebase Campaign Request: \nPOST {}\nUser-Agent: {}", request.url,
                             request.headers.front().second),
                 LogLevel::Debug);
        GclidLog(fmt::format("StatusCode={}, Body={}", EnumName(StatusCode{reply.status}), reply.body),
                 LogLevel::Debug);
        // The body says whether the lookup worked, so the status isn't looked at.
        ProcessReply(reply.body);
    } catch (const std::exception& error) {
        GclidLog(error.what(), LogLevel::Error);
    }
}

void FirebaseReferrerCallback::ProcessReply(const std::string& body) {
    const auto response = ReadUnlessBlank<Response>(body);
    if (!response || response->code == 0) return;
    // The data field is itself JSON inside a JSON string, hence the second parse.
    const auto result = ReadUnlessBlank<ConversionResult>(response->data);
    if (!result) return;

    // Without ad events the loop below does nothing, so this is then the only event sent. It has
    // no parameters if the reply has neither errors nor warnings.
    if (result->ad_events.empty()) SendAttributionEvent(kLookupEvent, ComplaintsOf(*result));
    for (const AdEvent& event : result->ad_events) {
        SendAttributionEvent(kLookupEvent, ParametersOf(event));
        // Called for each event, but at most one name is kept: for "", "A" and "B", with nothing
        // stored before and a listener present, "A" is stored and announced and the others are
        // dropped.
        _service.ReportCampaign(event.campaign_name);
    }
}

void FirebaseReferrerCallback::GclidLog(const std::string& message, LogLevel level) const {
    _service.Log("install referrer gclid info => " + message, level);
}

}  // namespace vialto::nimbra
