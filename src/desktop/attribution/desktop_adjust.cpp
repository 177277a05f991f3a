/*
 * Journals attribution and revenue calls, and plays back an attribution some time after the start.
 * The start records the configuration, then schedules an answer that checks the network and the
 * stored copy of the last delivered attribution. That copy outlives the launch, so an unchanged
 * attribution is not reported again, while a changed one is.
 */
#include "desktop/attribution/desktop_adjust.hpp"

#include <utility>

#include "base/record.hpp"

namespace vialto::desktop {

void DesktopAdjust::AddSessionCallbackParameter(const std::string& key, const std::string& value) {
    Record("session_parameter", {{"name", key}, {"value", value}});
}

void DesktopAdjust::Start(platform::AdjustConfig config) {
    constexpr Seconds kAttributionTime = 1s;
    Record("start", {{"app_token", config.appToken},
                     {"environment", config.production ? "production" : "sandbox"},
                     {"log_level", config.logLevel},
                     {"allow_suppress", config.allowSuppressLogLevel},
                     {"send_in_background", config.sendInBackground},
                     {"event_buffering", config.eventBuffering},
                     {"launch_deferred_deep_link", config.launchDeferredDeepLink},
                     {"external_device_id", ToJson(config.externalDeviceId)}});

    // The configuration is gone when the answer comes, so its callback is moved into the lambda.
    Answer("attribution", kAttributionTime, [this, onChanged = std::move(config.onAttributionChanged)](bool works) {
        const auto attribution = Setting<platform::AdjustAttribution>("attribution");
        const Json fields = ToJson(attribution);
        // Checked when the answer comes, not at the start. Being offline or failing leaves the
        // stored copy alone, so a later start tries again.
        if (!works || !ThePhone().IsOnline() || fields.empty() || fields == _delivered.Load()) return;
        // Stored before the callback runs, so even a callback that throws does not get the same
        // attribution at the next start.
        _delivered.Store(fields);
        Record("attribution", fields);
        onChanged(attribution);
    });
}

void DesktopAdjust::TrackEvent(const std::string& eventToken, const std::optional<platform::Revenue>& revenue) {
    // An event's token is only its name with Adjust, so it isn't masked.
    Json fields = {{"name", eventToken}};
    if (revenue) fields.update({{"revenue", revenue->amount}, {"currency", revenue->currency}});
    Record("event", fields);
}

void DesktopAdjust::TrackAdRevenue(const platform::AdjustAdRevenue& adRevenue) {
    Record("ad_revenue", {{"source", adRevenue.source},
                          {"revenue", adRevenue.revenue.amount},
                          {"currency", adRevenue.revenue.currency},
                          {"network", adRevenue.network},
                          {"unit", adRevenue.unit},
                          {"placement", adRevenue.placement}});
}

}  // namespace vialto::desktop
