// Ad revenue as the framework takes it. The ad library stands above the framework, so the app passes it down.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <boost/describe/enum.hpp>

#include "base/subscription.hpp"

namespace vialto::nimbra {
namespace uservalue {

/// Numbered as in the ad library.
BOOST_DEFINE_ENUM_CLASS(AdFormat, Banner, Interstitial, Reward)

}  // namespace uservalue

struct PaidImpression {
    /// The number of a `uservalue::AdFormat`; any other is refused.
    int adFormat = 0;
    /// The network that was asked, and the one that served the ad.
    int platformId = 0;
    int networkId = 0;
    /// In millionths of the currency.
    int64_t micros = 0;
    std::string currencyCode{};
    std::string networkName{};
    std::string unitId{};
    std::string placementName{};
};

using PaidImpressionListener = std::function<void(const PaidImpression&)>;
/// Has a listener told of each paid impression, on the main thread.
using AdRevenueSource = std::function<Subscription(PaidImpressionListener)>;

}  // namespace vialto::nimbra
