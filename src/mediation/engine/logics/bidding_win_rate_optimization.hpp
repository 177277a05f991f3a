#pragma once

#include <list>
#include <vector>

#include "base/task.hpp"
#include "mediation/engine/groups/request_group.hpp"

namespace vialto::admux {

/// Holds back the creatives of one load's Facebook bids, and lets only the highest bid load its own, and only if it
/// can win: it must beat every AdMob and AppLovin ad that has loaded and, for the first seven seconds, what those
/// still loading may bring. For the first three seconds it also waits for the other bids.
class BiddingWinRateOptimization final : public Mortal {
public:
    /// Starts its clock. The request and the units must outlive it.
    BiddingWinRateOptimization(const RequestParameter& reqParam, const std::vector<const AdParameter*>& adParameters);

    /// Listens to a group that is about to start.
    void Follow(BaseRequestGroup& group);

private:
    enum class TimeSpan { TIME_SPAN_0_3, TIME_SPAN_3_7, TIME_SPAN_7_MAX };

    /// A bid is answered once.
    struct BiddingAdDelegate {
        void TryNotifyLoadAdCreative(RequestFacebookCreativeReason reason);
        void TryNotifyNotLoadAdCreative(std::string_view message);

        AdPtr mediationAd;
        bool isNotified = false;
    };

    Task<> Check4FixedTime();
    void OnSingleAdRequest(IRequest& request) const;
    void OnSingleAdBiddingSuccess(const AdPtr& ad);
    void OnSingleAdBiddingFailure(const IRequest& request);
    /// `ad` is null if the unit failed.
    void OnSingleAdFinished(const AdParameter& unit, const IMediationAd* ad);

    void TryNotifyWhetherToLoadAdCreative();
    void DecideFor(BiddingAdDelegate& best) const;
    double HighestValueStillLoading() const;

    const RequestParameter& _reqParam;
    TimeSpan _timeSpan = TimeSpan::TIME_SPAN_0_3;
    /// A list, because answering one bid can bring in another.
    std::list<BiddingAdDelegate> _successBiddingAds;
    /// The Facebook units that haven't failed to bid.
    int _biddingCount = 0;
    double _bestComparedValue = -1;
    std::vector<const AdParameter*> _requestingComparedAdParameterList;
};

}  // namespace vialto::admux
