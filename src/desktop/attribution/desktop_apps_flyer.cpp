/*
 * Journals calls and imitates the server's replies to them. Start and SendEvent answer through the
 * handlers given to ListenToResponses, and Start also delivers conversion data to the receiver
 * given to Init. Both have to be set before Start for its answers to arrive.
 */
#include "desktop/attribution/desktop_apps_flyer.hpp"

#include <utility>

#include "base/record.hpp"

namespace vialto::desktop {
namespace {

constexpr Seconds kResponseTime = 100ms;
constexpr Seconds kConversionTime = 700ms;
constexpr int kAccepted = 200;
constexpr int kNotSent = 0;
constexpr char kUnreachable[] = "The server could not be reached";

}  // namespace

void DesktopAppsFlyer::ListenToResponses(ResponseHandler onRequest, ResponseHandler onInApp) {
    _onRequest = std::move(onRequest);
    _onInApp = std::move(onInApp);
}

void DesktopAppsFlyer::Init(const std::string& devKey, const std::optional<std::string>& appId,
                            platform::IAppsFlyerReceiver& receiver) {
    Record("init", {{"dev_key", devKey}, {"app_id", ToJson(appId)}});
    _receiver = &receiver;
}

void DesktopAppsFlyer::SetAdditionalData(const platform::AppsFlyerValues& data) {
    Record("additional_data", {{"params", ToJson(data)}});
}

void DesktopAppsFlyer::Start() {
    Record("start");
    Respond("start", _onRequest);
    // Without an earlier Init there is no receiver, and the start skips the conversion data.
    if (_receiver) Answer("conversion_data", kConversionTime, [this](bool works) { DeliverConversionData(works); });
}

void DesktopAppsFlyer::SendEvent(const std::string& name, const platform::AppsFlyerValues& values) {
    Record("event", {{"name", name}, {"params", ToJson(values)}});
    Respond("event", _onInApp);
}

void DesktopAppsFlyer::LogAdRevenue(const platform::AppsFlyerAdRevenue& adRevenue) {
    Record("ad_revenue", {{"network", adRevenue.monetizationNetwork},
                          {"mediation", ToJson(adRevenue.mediation)},
                          {"currency", adRevenue.currency},
                          {"revenue", adRevenue.revenue},
                          {"params", ToJson(adRevenue.values)}});
}

void DesktopAppsFlyer::Respond(std::string_view call, const ResponseHandler& handler) const {
    if (!handler) return;
    // The handler is captured by value, so a reply on its way still goes to it if
    // ListenToResponses sets another meanwhile.
    Answer(call, kResponseTime, [this, handler](bool works) {
        works&& ThePhone().IsOnline() ? handler(kAccepted, "") : handler(kNotSent, kUnreachable);
    });
}

// Called from Start's answer, which is scheduled only when there is a receiver, so the pointer is
// not tested again here.
void DesktopAppsFlyer::DeliverConversionData(bool works) const {
    if (!works || !ThePhone().IsOnline()) return _receiver->onConversionDataFail(kUnreachable);
    const Json data = Setting<Json>("conversion_data");
    // With no conversion data in the settings, neither success nor failure is reported.
    if (data.is_null()) return;
    Record("conversion_data", {{"data", data}});
    // A string goes out as it stands, without added quotes; anything else, such as an object, is
    // dumped to JSON text first.
    _receiver->onConversionDataSuccess(data.is_string() ? data.get<std::string>() : DumpJson(data));
}

}  // namespace vialto::desktop
