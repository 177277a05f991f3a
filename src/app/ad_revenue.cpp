/*
 * Passes paid ad events from the mediation singleton on to a listener, in the fields that the
 * listener's side uses.
 */
#include "app/ad_revenue.hpp"

#include <utility>

#include "mediation/api/zenit_mediation.hpp"

namespace vialto::app {

Subscription ListenToAdRevenue(nimbra::PaidImpressionListener listener) {
    return admux::ZenitMediation::Instance().OnAdRevenuePaidEvent().Subscribe(
        [listener = std::move(listener)](const admux::AdInfo& ad) {
            // Enums travel as plain integers, and a missing network or placement name arrives as
            // an empty string, indistinguishable from an empty one.
            listener({.adFormat = static_cast<int>(ad.adFormat),
                      .platformId = static_cast<int>(ad.platform),
                      .networkId = ad.networkId,
                      .micros = ad.adValue.value,
                      .currencyCode = ad.adValue.currencyCode,
                      .networkName = ad.networkName.value_or(""),
                      .unitId = ad.unitId,
                      .placementName = ad.placementName.value_or("")});
        });
}

}  // namespace vialto::app
