#pragma once

#include <memory>
#include <vector>

#include "base/event.hpp"
#include "base/task.hpp"
#include "mediation/core/results.hpp"
#include "mediation/engine/cancel_token.hpp"
#include "mediation/engine/requests/request.hpp"

namespace vialto::admux {

class BaseLogic;

/// Loads some of a placement's units in a way of its own, and reports exactly one result. Its logic owns it, and it
/// owns its requests. An ad keeps its whole load alive, so a group holds ads only in the locals of its run.
class BaseRequestGroup : public Mortal {
public:
    virtual ~BaseRequestGroup();

    BaseLogic& ControllerLogic() const { return _logic; }
    const RequestParameter& ReqParam() const;
    /// In the order in which the group uses them.
    const std::vector<AdParameter>& Requests() const { return _requests; }

    /// Throws if it was started before.
    void Start();
    /// Cancels the running requests; the group then ends by its own rules.
    void Stop();
    bool IsFinished() const { return _isFinish; }
    bool IsCanceled() const { return _mergedToken.IsCancelled(); }

    Event<IRequest&> OnSingleRequestEvent;
    Event<const AdPtr&> OnSingleBiddingSuccessEvent;
    Event<IRequest&, const AdError&> OnSingleBiddingFailureEvent;
    Event<const AdPtr&> OnRawAdLoadedEvent;
    Event<const AdPtr&> OnSingleLoadedEvent;
    Event<IRequest&, const AdError&> OnSingleFailToLoadEvent;
    Event<const GroupResult&> OnResultEvent;

protected:
    BaseRequestGroup(BaseLogic& logic, std::vector<AdParameter> requests);

    /// The group's own way of loading. There is at least one unit, and the group wasn't cancelled before.
    virtual Task<GroupResult> StartRequestGroup() = 0;

    AdParameter& UnitAt(size_t index) { return _requests.at(index); }

    /// A request for one of `Requests`, not yet started, whose events the group passes on.
    IRequest& ToRequest(const AdParameter& adParam);
    /// Starts it, and gives its ad or null once everyone else has heard of the outcome.
    static Task<AdPtr> Send(IRequest& request);

private:
    Task<> RunAndDispatch();
    void Dispatch(const GroupResult& result);

    BaseLogic& _logic;
    std::vector<AdParameter> _requests;
    CancelToken _mergedToken;
    std::vector<std::unique_ptr<IRequest>> _madeRequests;
    bool _started = false;
    bool _isFinish = false;
};

}  // namespace vialto::admux
