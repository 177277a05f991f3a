#pragma once

#include "mediation/engine/groups/group_core.hpp"

namespace vialto::admux {

/// Facebook's bids may not be passed on, so the revenue of its ads is told by the AdMob units they rank between.
struct FacebookBidEstimate {
    static FbValueScope Neighbours(const IMediationAd& ad);

    /// An eCPM from the neighbours' own; `configuredECpm` if they say nothing.
    static double Estimate(const FbValueScope& neighbours, double configuredECpm);

    /// Raises the public revenue event with the estimate for this ad.
    static void OnUacCalled4FBBid(const IMediationAd& ad);
};

}  // namespace vialto::admux
