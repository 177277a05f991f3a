/*
 * Runs one load from its list of units to a single result. Start awaits RunGroups, which cuts the
 * units into groups, wires each group's events to the logic's own and starts them without waiting
 * in between. While they run, each loaded ad goes through TryCheckSequence, so an ad from one
 * group can shorten a waterfall in another. When all groups have ended, the best ad or a failure
 * code goes out through OnResultEvent.
 */
#include "mediation/engine/logics/base_logic.hpp"

#include <algorithm>

#include "base/log.hpp"
#include "base/task_tools.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/analytics/ads_log_event_handler.hpp"
#include "mediation/cache/ad_cache_holder.hpp"
#include "mediation/cache/ad_finder.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/engine/groups/group_core.hpp"
#include "mediation/engine/groups/serial_request_group.hpp"
#include "mediation/engine/logics/bidding_win_rate_optimization.hpp"
#include "mediation/engine/logics/load_methods.hpp"
#include "mediation/storage/data_layer.hpp"
#include "mediation/util/utils2.hpp"

namespace vialto::admux {

BaseLogic::BaseLogic(std::shared_ptr<RequestParameter> reqParam)
    : _reqParam(std::move(reqParam)), _adsLogEventHandler(std::make_unique<AdsLogEventHandler>()) {}

// Defaulted here because the header only forward-declares two of the types held by unique_ptr, and
// deleting them needs their full definitions.
BaseLogic::~BaseLogic() = default;

Task<> BaseLogic::Start(std::weak_ptr<void> load) {
    nimbra::MainThreadSyncContext::CheckMainThreadContext();
    _load = std::move(load);
    AdPtr best;
    try {
        best = co_await RunGroups();
    } catch (...) {
        // A loader waits for the result and loads nothing more until it has one.
        Log::Exception(std::current_exception());
    }
    // The last group may have ended inside one of the optimisation's own calls.
    MainQueue::Post([finished = std::shared_ptr(std::move(_winRateOptimization))] {});
    // An exception above leaves best null, so it is reported as a failure, like a load that found
    // no ad.
    OnResultEvent.Raise(best ? SessionResult::WithSuccess(best) : SessionResult::WithFailed(FailureCode(), _reqParam));
}

void BaseLogic::Stop() {
    nimbra::MainThreadSyncContext::CheckMainThreadContext();
    _cancelTokenSource.Cancel();
}

Task<AdPtr> BaseLogic::RunGroups() {
    // The clones must be in the request before it is cut, since the groups are built from its
    // list.
    AddAdxClones(*_reqParam);
    GenerateRequestGroups();
    const std::vector<const AdParameter*> units = GetAdParameterList();
    const bool asksApplovin = std::ranges::count(units, Platform::Applovin, &AdParameter::GetPlatform) > 0;
    // The price has to be known before any group starts, because the requests and the win-rate
    // optimisation read floorPrice without waiting for it.
    if (asksApplovin && Utils2::IsCsV10Plus(_reqParam->controller.concurrent)) {
        _reqParam->floorPrice =
            co_await DataLayer::GetInstance().FindHighestValueAdFillRecordFromRecent20Async(_reqParam->adFormat);
    }

    AdCacheHolder::GetInstance(_reqParam->adFormat).NotifyBeforeStartRequestGroups(units);
    // Made before the first StartGroup, which hooks it into each group. If it is off, the pointer
    // stays null and StartGroup skips it.
    if (FunctionSwitch::IsBiddingWinRateOptimizationOn(*_reqParam, units)) {
        _winRateOptimization = std::make_unique<BiddingWinRateOptimization>(*_reqParam, units);
    }
    std::vector<Task<GroupResult>> results;
    for (const auto& group : _requestGroups) {
        // The ads log listens first, so that it reports a step before anyone acts on it.
        _adsLogEventHandler->NotifyBeforeStartRequestGroup(*group);
        results.push_back(StartGroup(*group));
    }
    co_return AdFinder::FindBestAd(co_await WhenAll(std::move(results)));
}

void BaseLogic::GenerateRequestGroups() {
    std::vector<PlatformMedium> pool;
    std::ranges::copy_if(_reqParam->controller.ad, std::back_inserter(pool), [this](const PlatformMedium& medium) {
        return Mediation::Instance().IsSupport(medium.platform_id, _reqParam->adFormat);
    });
    // With {kBidders, kSerial} and the units AdMob, Facebook and AppLovin, the first generator
    // takes Facebook and the second makes a waterfall of the other two.
    for (const RequestGroupGenerator& generator : ProvideRequestGroupGenerators(_reqParam->controller.concurrent)) {
        std::vector<PlatformMedium> matched;
        std::ranges::copy_if(pool, std::back_inserter(matched), generator.IsMatched);
        if (matched.empty()) continue;
        _requestGroups.push_back(generator.CreateRequestGroup(*this, matched));
        std::erase_if(pool, generator.IsMatched);
    }
}

// The pointers lead into the groups' own lists, so they hold only as long as the groups keep those
// in place.
std::vector<const AdParameter*> BaseLogic::GetAdParameterList() const {
    std::vector<const AdParameter*> units;
    for (const auto& group : _requestGroups) {
        for (const AdParameter& unit : group->Requests()) units.push_back(&unit);
    }
    return units;
}

Task<GroupResult> BaseLogic::StartGroup(BaseRequestGroup& group) {
    group.OnSingleRequestEvent.Subscribe(*this, [this](IRequest& request) { OnSingleRequestEvent.Raise(request); });
    group.OnRawAdLoadedEvent.Subscribe(*this, [this](const AdPtr& ad) { OnRawSingleLoadedEvent.Raise(ad); });
    group.OnSingleLoadedEvent.Subscribe(*this, [this](const AdPtr& ad) { OnSingleLoadedEvent.Raise(ad); });
    // Comes before TryCheckSequence, so that the optimisation has counted the ad's value when
    // waterfall units are given up because of it.
    if (_winRateOptimization) _winRateOptimization->Follow(group);
    group.OnSingleLoadedEvent.Subscribe(*this, [this](const AdPtr& ad) { TryCheckSequence(*ad); });

    // Subscribes before Start, since a group may finish inside that call and its result would be
    // lost.
    return FromCallback<GroupResult>([&group](const TaskSource<GroupResult>& done) {
        group.OnResultEvent.Subscribe([done](const GroupResult& result) { done.SetResult(result); }).Detach();
        group.Start();
    });
}

// A waterfall needn't ask the units that are worth less than an ad already in hand.
void BaseLogic::TryCheckSequence(const IMediationAd& ad) {
    for (const auto& group : _requestGroups) {
        auto* serial = dynamic_cast<SerialRequestGroup*>(group.get());
        if (!serial || serial->IsFinished()) continue;
        serial->CancelWithSequence(GroupCore::FindTargetPosition(_reqParam->controller.ad, *serial, ad));
    }
}

// Emptiness is tested first: a load without groups reports ByEmptyAdConfig even if it was stopped.
MediationError BaseLogic::FailureCode() const {
    if (_requestGroups.empty()) return MediationError::ByEmptyAdConfig;
    return _cancelTokenSource.IsCancelled() ? MediationError::ByStopLoadInvalidated
                                            : MediationError::ByAllPlatformFailed;
}

}  // namespace vialto::admux
