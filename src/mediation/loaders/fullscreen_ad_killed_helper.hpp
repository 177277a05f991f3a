#pragma once

#include <string_view>

#include "framework/analysis/event_parameter.hpp"
#include "mediation/api/ad_types.hpp"

namespace vialto::admux {

/// Notices players who leave during a fullscreen ad and never come back: a record is stored when the app goes to the
/// background under an ad, cleared when it returns, and reported by the next launch if it is still there.
struct FullscreenAdKilledHelper {
    /// Keeps the parameters of a fullscreen ad's show event for the record.
    static void OnAdAnalyticsEventSend(AdFormat adFormat, std::string_view eventName,
                                       const nimbra::EventParameters& parameters);

    static void OnAppPaused();
    static void OnAppResumed();

    /// Sends "lib_fullscreen_ad_killed" inside the call. A record is read only once, so a damaged one is dropped.
    static void OnApplicationLaunch();
};

}  // namespace vialto::admux
