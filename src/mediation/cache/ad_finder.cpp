/*
 * Picks the best of several loaded ads. Ads with and without a value are ranked separately by
 * RankOf, and the two leaders are then compared by their place alone. The overloads for group
 * results and for the cache filter their input first and share that one ranking; the cache's also
 * removes the winner from the list.
 */
#include "mediation/cache/ad_finder.hpp"

#include <algorithm>
#include <limits>
#include <tuple>

#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/core/request_parameter.hpp"

namespace vialto::admux {
namespace {

/// Lower is better. Ads without a value all tie on the first figure.
auto RankOf(const IMediationAd& ad) {
    // Tuples compare from left to right, and the negated value puts the highest first: 2.0 becomes
    // -2.0 and beats -1.5. Place, then creation time, break ties.
    return std::tuple(-std::max(ad.GetValue(), 0.0), AdFinder::VirtualAdStep(ad), ad.GetCreatedTime());
}

}  // namespace

std::shared_ptr<IMediationAd> AdFinder::FindBestAd(const std::vector<std::shared_ptr<IMediationAd>>& ads) {
    std::shared_ptr<IMediationAd> valued;
    std::shared_ptr<IMediationAd> unvalued;
    for (const auto& ad : ads) {
        auto& best = ad->GetValue() > 0 ? valued : unvalued;
        // The strict comparison keeps the ad that came first in the list when two rank the same.
        if (!best || RankOf(*ad) < RankOf(*best)) best = ad;
    }
    if (!valued || !unvalued) return valued ? valued : unvalued;
    // Without a value, 1 of 4 (0.25) beats a valued ad at 2 of 4 (0.5); at equal places the valued
    // ad wins.
    return VirtualAdStep(*unvalued) < VirtualAdStep(*valued) ? unvalued : valued;
}

std::shared_ptr<IMediationAd> AdFinder::FindBestAd(const std::vector<GroupResult>& groupResults) {
    std::vector<std::shared_ptr<IMediationAd>> ads;
    for (const GroupResult& result : groupResults) {
        if (result.Ok()) ads.push_back(result.GetResult());
    }
    return FindBestAd(ads);
}

std::shared_ptr<IFullScreenAd> AdFinder::FindBestAd4Cache(std::vector<std::shared_ptr<IFullScreenAd>>& ads,
                                                          const std::function<bool(const IFullScreenAd&)>& condition) {
    nimbra::MainThreadSyncContext::CheckMainThreadContext();
    std::vector<std::shared_ptr<IMediationAd>> candidates;
    for (const auto& ad : ads) {
        if (ad->IsReady() && (!condition || condition(*ad))) candidates.push_back(ad);
    }
    auto best = std::static_pointer_cast<IFullScreenAd>(FindBestAd(candidates));
    // With no candidate `best` is null, which matches no entry, so the list stays as it is.
    std::erase(ads, best);
    return best;
}

double AdFinder::VirtualAdStep(const IMediationAd& ad) {
    const int mediums = ad.ReqParam()->controller.Count();
    // Avoids a division by zero and ranks such an ad behind ordinary places.
    if (mediums == 0) return std::numeric_limits<int>::max();
    return static_cast<double>(ad.AdParam().adStep) / mediums;
}

}  // namespace vialto::admux
