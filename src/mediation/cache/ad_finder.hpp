#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "mediation/core/mediation_ad.hpp"
#include "mediation/core/results.hpp"

namespace vialto::admux {

/// The ranking of loaded ads: by value, then by place in the placement, then by age. An ad without a value wins only
/// from an earlier place than the best one with a value.
class AdFinder {
public:
    /// Null if there are none.
    static std::shared_ptr<IMediationAd> FindBestAd(const std::vector<std::shared_ptr<IMediationAd>>& ads);
    static std::shared_ptr<IMediationAd> FindBestAd(const std::vector<GroupResult>& groupResults);

    /// Takes the best of the ready ads that meet `condition` out of `ads`.
    static std::shared_ptr<IFullScreenAd> FindBestAd4Cache(
        std::vector<std::shared_ptr<IFullScreenAd>>& ads,
        const std::function<bool(const IFullScreenAd&)>& condition = nullptr);

    /// The unit's place as a share of its placement, so that places in different placements compare.
    static double VirtualAdStep(const IMediationAd& ad);
};

}  // namespace vialto::admux
