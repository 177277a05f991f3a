/*
 * Decides which of a load's Facebook bids may fetch its creative. The group events keep two sides
 * up to date: the bids that came in, and the loaded or still loading units they are compared with.
 * Each change, and the clock at three and seven seconds, runs TryNotifyWhetherToLoadAdCreative
 * again, which turns down all but the highest bid and may hand that one to DecideFor. A check that
 * can't decide yet leaves the bid unanswered until the next one.
 */
#include "mediation/engine/logics/bidding_win_rate_optimization.hpp"

#include <algorithm>

#include "engine/scene/wait.hpp"
#include "mediation/engine/clients/base_ad_client.hpp"
#include "mediation/util/logging.hpp"

namespace vialto::admux {
namespace {

constexpr auto kWaitForAllBids = 3s;
constexpr auto kWaitForComparedUnits = 7s;

bool IsBidder(const AdParameter& unit) {
    return unit.GetPlatform() == Platform::Facebook;
}

// Units of other platforms neither hold a bid back nor compete with it.
bool IsCompared(const AdParameter& unit) {
    return unit.GetPlatform() == Platform::Admob || unit.GetPlatform() == Platform::Applovin;
}

}  // namespace

// The flag is set before the call, so a check that runs again from inside it finds the bid
// answered.
void BiddingWinRateOptimization::BiddingAdDelegate::TryNotifyLoadAdCreative(RequestFacebookCreativeReason reason) {
    if (!std::exchange(isNotified, true)) mediationAd->NotifyLoadAdCreative(reason);
}

void BiddingWinRateOptimization::BiddingAdDelegate::TryNotifyNotLoadAdCreative(std::string_view message) {
    if (std::exchange(isNotified, true)) return;
    FunctionLogUtil::LogFbWinRateOptimization(mediationAd->AdParam().SdkUnitId(), message);
    mediationAd->NotifyNotLoadAdCreative();
}

BiddingWinRateOptimization::BiddingWinRateOptimization(const RequestParameter& reqParam,
                                                       const std::vector<const AdParameter*>& adParameters)
    : _reqParam(reqParam) {
    // Counts the whole load up front, so a unit that hasn't been requested yet already holds back
    // a decision.
    for (const AdParameter* unit : adParameters) {
        if (IsBidder(*unit)) ++_biddingCount;
        if (IsCompared(*unit)) _requestingComparedAdParameterList.push_back(unit);
    }
    Check4FixedTime();
}

void BiddingWinRateOptimization::Follow(BaseRequestGroup& group) {
    group.OnSingleRequestEvent.Subscribe(*this, [this](IRequest& request) { OnSingleAdRequest(request); });
    group.OnSingleBiddingSuccessEvent.Subscribe(*this, [this](const AdPtr& ad) { OnSingleAdBiddingSuccess(ad); });
    group.OnSingleBiddingFailureEvent.Subscribe(
        *this, [this](IRequest& request, const AdError&) { OnSingleAdBiddingFailure(request); });
    group.OnSingleLoadedEvent.Subscribe(*this,
                                        [this](const AdPtr& ad) { OnSingleAdFinished(ad->AdParam(), ad.get()); });
    group.OnSingleFailToLoadEvent.Subscribe(
        *this, [this](IRequest& request, const AdError&) { OnSingleAdFinished(request.AdParam(), nullptr); });
}

Task<> BiddingWinRateOptimization::Check4FixedTime() {
    co_await DelayRealTime(kWaitForAllBids);
    // The phase changes before the check, which reads it. Without these two checks a bid could
    // wait forever once no more events come in.
    _timeSpan = TimeSpan::TIME_SPAN_3_7;
    TryNotifyWhetherToLoadAdCreative();
    co_await DelayRealTime(kWaitForComparedUnits - kWaitForAllBids);
    _timeSpan = TimeSpan::TIME_SPAN_7_MAX;
    TryNotifyWhetherToLoadAdCreative();
}

// The client must know this before the load goes out; BaseRequest raises its request event ahead
// of RequestImpl.
void BiddingWinRateOptimization::OnSingleAdRequest(IRequest& request) const {
    if (!IsBidder(request.AdParam()) || !request.AdClient()) return;
    request.AdClient()->SetInterceptAdCreativeRequest(request.AdParam().reqSdkUnitId, true);
}

void BiddingWinRateOptimization::OnSingleAdBiddingSuccess(const AdPtr& ad) {
    if (!IsBidder(ad->AdParam())) return;
    _successBiddingAds.push_back({ad});
    TryNotifyWhetherToLoadAdCreative();
}

void BiddingWinRateOptimization::OnSingleAdBiddingFailure(const IRequest& request) {
    if (!IsBidder(request.AdParam())) return;
    --_biddingCount;
    TryNotifyWhetherToLoadAdCreative();
}

void BiddingWinRateOptimization::OnSingleAdFinished(const AdParameter& unit, const IMediationAd* ad) {
    if (!IsCompared(unit)) return;
    if (ad) _bestComparedValue = std::max(_bestComparedValue, ad->GetValue());
    // Matches by address, so the unit must be the very object that the constructor was given.
    std::erase(_requestingComparedAdParameterList, &unit);
    TryNotifyWhetherToLoadAdCreative();
}

void BiddingWinRateOptimization::TryNotifyWhetherToLoadAdCreative() {
    const auto best = std::ranges::max_element(
        _successBiddingAds, {}, [](const BiddingAdDelegate& bid) { return bid.mediationAd->GetValue(); });
    if (best == _successBiddingAds.end() || best->isNotified || !best->mediationAd->IsInterceptAdCreativeRequest())
        return;

    // A lower bid can't win any more, so it is refused even while others are awaited. With bids of
    // 2 and 5, the 2 is turned down at once.
    for (BiddingAdDelegate& bid : _successBiddingAds) {
        if (&bid != &*best)
            bid.TryNotifyNotLoadAdCreative("because Max(fb_bidding) is bigger than current fb bidding.");
    }
    // With three Facebook units of which one failed, the count is 2: one bid still waits, the
    // second ends the wait. After three seconds the count no longer matters.
    const bool awaitsBids = _timeSpan == TimeSpan::TIME_SPAN_0_3 && _biddingCount != std::ssize(_successBiddingAds);
    if (!awaitsBids) DecideFor(*best);
}

// A tie goes to the compared ad. Take a bid of 4, a loaded ad of 3 and a unit of 5 still loading:
// nothing is answered at first. If that unit fails, the bid loads as WinBeforeWaiting; if it is
// still loading at seven seconds, as AfterWaiting.
void BiddingWinRateOptimization::DecideFor(BiddingAdDelegate& best) const {
    const double value = best.mediationAd->GetValue();
    if (value <= _bestComparedValue) {
        best.TryNotifyNotLoadAdCreative("because Max(loaded_compared_Ad) is bigger than fb_bidding.");
    } else if (_timeSpan == TimeSpan::TIME_SPAN_7_MAX) {
        best.TryNotifyLoadAdCreative(RequestFacebookCreativeReason::AfterWaiting);
    } else if (value > HighestValueStillLoading()) {
        best.TryNotifyLoadAdCreative(RequestFacebookCreativeReason::WinBeforeWaiting);
    }
}

// Gives -1 when nothing is loading, which a bid of 0 already beats. An AppLovin unit counts for at
// least the floor price: an ECpm of 3 with a floor of 6 gives 6.
double BiddingWinRateOptimization::HighestValueStillLoading() const {
    double highest = -1;
    for (const AdParameter* unit : _requestingComparedAdParameterList) {
        highest = std::max<double>(highest, unit->ECpm());
        if (unit->GetPlatform() == Platform::Applovin) highest = std::max(highest, _reqParam.floorPrice);
    }
    return highest;
}

}  // namespace vialto::admux
