#pragma once

#include <memory>
#include <vector>

#include "base/event.hpp"
#include "base/task.hpp"
#include "mediation/core/results.hpp"
#include "mediation/engine/cancel_token.hpp"
#include "mediation/engine/groups/request_group.hpp"

namespace vialto::admux {

class AdsLogEventHandler;
class BiddingWinRateOptimization;

/// One run of a placement's load method: cuts its units into groups, starts them side by side, and reports the best
/// ad once all have ended. Its session owns it. Main thread only.
class BaseLogic final : public Mortal {
public:
    explicit BaseLogic(std::shared_ptr<RequestParameter> reqParam);
    ~BaseLogic();

    const std::shared_ptr<RequestParameter>& ReqParam() const { return _reqParam; }
    CancelToken& CancelTokenSource() { return _cancelTokenSource; }

    /// The shared object that owns this logic, for what must keep the load alive.
    std::shared_ptr<void> Load() const { return _load.lock(); }

    /// Raises `OnResultEvent` exactly once, whatever happens, and perhaps inside the call.
    Task<> Start(std::weak_ptr<void> load);
    void Stop();

    Event<IRequest&> OnSingleRequestEvent;
    Event<const AdPtr&> OnRawSingleLoadedEvent;
    Event<const AdPtr&> OnSingleLoadedEvent;
    Event<const SessionResult&> OnResultEvent;

private:
    Task<AdPtr> RunGroups();
    void GenerateRequestGroups();
    std::vector<const AdParameter*> GetAdParameterList() const;
    Task<GroupResult> StartGroup(BaseRequestGroup& group);
    void TryCheckSequence(const IMediationAd& ad);
    MediationError FailureCode() const;

    const std::shared_ptr<RequestParameter> _reqParam;
    std::weak_ptr<void> _load;
    CancelToken _cancelTokenSource;
    std::vector<std::unique_ptr<BaseRequestGroup>> _requestGroups;
    std::unique_ptr<AdsLogEventHandler> _adsLogEventHandler;
    /// It holds ads, which hold the load, so it goes when the result is in.
    std::unique_ptr<BiddingWinRateOptimization> _winRateOptimization;
};

}  // namespace vialto::admux
