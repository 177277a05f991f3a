/*
 * Puts a figure on a Facebook ad without using its bid. It finds the units ranked around the ad,
 * derives an eCPM from their values, and raises the public paid event with the result.
 */
#include "mediation/analytics/facebook_bid_estimate.hpp"

#include <algorithm>
#include <iterator>

#include "mediation/api/zenit_mediation.hpp"
#include "mediation/engine/groups/request_group.hpp"

namespace vialto::admux {
namespace {

constexpr double kLowerWeight = 0.75;
constexpr double kAboveTheTopFactor = 2.125;

}  // namespace

// Narrows the configured units to those that may serve as neighbours, plus the ad's own, and lets
// `FindFbValueScope` find the place of the ad among them.
FbValueScope FacebookBidEstimate::Neighbours(const IMediationAd& ad) {
    const RequestParameter& request = *ad.ReqParam();
    const bool allTiersCount = request.adsGlobalConfig.GetAdxSwitch() != AdxSwitch::NONE;
    const auto counts = [&](const PlatformMedium& medium) {
        const auto isMedium = [&](const AdParameter& unit) {
            return unit.GetPlatform() == medium.platform_id && unit.SdkUnitId() == medium.placement_id;
        };
        // Outside AdMob only the ad's own unit stays. An AdMob unit counts if the global switch is
        // on or if this group has a request for it.
        if (medium.platform_id != Platform::Admob) return isMedium(ad.AdParam());
        return allTiersCount || std::ranges::any_of(ad.Request().RequestGroup().Requests(), isMedium);
    };
    GroupCore::Mediums mediums;
    std::ranges::copy_if(request.controller.ad, std::back_inserter(mediums), counts);
    return GroupCore::FindFbValueScope(mediums, ad);
}

// A negative value marks a missing neighbour. Between 4 above and 2 below the result is (1.5 + 4)
// / 2 = 2.75; with only 4 above it is 2, with only 2 below 4.25. A zero on either side matches no
// case and gives the configured eCPM.
double FacebookBidEstimate::Estimate(const FbValueScope& neighbours, double configuredECpm) {
    const double higher = neighbours.upperValue;
    const double lower = neighbours.lowerValue;
    if (higher > 0 && lower > 0) return (lower * kLowerWeight + higher) / 2;
    if (higher > 0 && lower < 0) return higher / 2;
    if (higher < 0 && lower > 0) return lower * kAboveTheTopFactor;
    return configuredECpm;
}

void FacebookBidEstimate::OnUacCalled4FBBid(const IMediationAd& ad) {
    const AdParameter& unit = ad.AdParam();
    // The lower bound of 0 keeps a negative configured eCPM from becoming negative revenue.
    AdValue value = AdValue::FromECpm(std::max(Estimate(Neighbours(ad), unit.ECpm()), 0.0));
    ZenitMediation::AdPaidEvent(unit.SdkUnitId(), ad.ReqParam()->adFormat, Platform::Facebook, value, std::nullopt);
}

}  // namespace vialto::admux
