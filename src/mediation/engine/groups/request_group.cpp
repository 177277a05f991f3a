/*
 * Runs a group from Start to its single result and passes the events of its requests on to the
 * group's own listeners. Start either answers at once or launches the subclass's coroutine, which
 * makes requests with ToRequest and awaits them with Send. Each way out goes through Dispatch,
 * which lets only the first result pass.
 */
#include "mediation/engine/groups/request_group.hpp"

#include <stdexcept>

#include "base/log.hpp"
#include "base/task_tools.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/engine/logics/base_logic.hpp"
#include "mediation/engine/requests/request_transformer.hpp"

namespace vialto::admux {

// The group's token is tied to that of its logic, while Stop cancels through the group's own.
BaseRequestGroup::BaseRequestGroup(BaseLogic& logic, std::vector<AdParameter> requests)
    : _logic(logic), _requests(std::move(requests)), _mergedToken({&logic.CancelTokenSource()}) {}

BaseRequestGroup::~BaseRequestGroup() = default;

const RequestParameter& BaseRequestGroup::ReqParam() const {
    return *_logic.ReqParam();
}

void BaseRequestGroup::Start() {
    nimbra::MainThreadSyncContext::CheckMainThreadContext();
    if (std::exchange(_started, true)) throw std::logic_error("Group request already Started!");
    // This and the next answer are raised inside Start itself, so listeners of OnResultEvent must
    // subscribe before calling it.
    if (_requests.empty()) return Dispatch(GroupResult::WithFailed(MediationError::ByEmptyGroup));
    if (IsCanceled()) return Dispatch(GroupResult::WithFailed(MediationError::ByCancelRequested));
    RunAndDispatch();
}

// Gives no result itself: the running coroutine has to notice the cancellation and finish.
void BaseRequestGroup::Stop() {
    nimbra::MainThreadSyncContext::CheckMainThreadContext();
    _mergedToken.Cancel();
}

IRequest& BaseRequestGroup::ToRequest(const AdParameter& adParam) {
    // The vector holds pointers, so the reference returned and captured below stays valid as more
    // requests are added.
    IRequest& request = *_madeRequests.emplace_back(RequestTransformer::ToRequest(*this, adParam, _mergedToken));
    request.OnAdRequestEvent.Subscribe(*this, [this, &request] { OnSingleRequestEvent.Raise(request); });
    request.OnAdBiddingSuccessEvent.Subscribe(*this,
                                              [this](const AdPtr& ad) { OnSingleBiddingSuccessEvent.Raise(ad); });
    request.OnAdBiddingFailureEvent.Subscribe(
        *this, [this, &request](const AdError& error) { OnSingleBiddingFailureEvent.Raise(request, error); });
    request.OnRawAdLoadedEvent.Subscribe(*this, [this](const AdPtr& ad) { OnRawAdLoadedEvent.Raise(ad); });
    request.OnAdLoadedEvent.Subscribe(*this, [this](const AdPtr& ad) { OnSingleLoadedEvent.Raise(ad); });
    request.OnAdFailToLoadEvent.Subscribe(
        *this, [this, &request](const AdError& error) { OnSingleFailToLoadEvent.Raise(request, error); });
    return request;
}

Task<AdPtr> BaseRequestGroup::Send(IRequest& request) {
    return FromCallback<AdPtr>([&request](const TaskSource<AdPtr>& done) {
        // Subscribed before Start, so a request that completes at once isn't missed.
        request.OnCompletedEvent.Subscribe([done](const AdPtr& ad) { done.SetResult(ad); }).Detach();
        request.Start();
    });
}

Task<> BaseRequestGroup::RunAndDispatch() {
    try {
        Dispatch(co_await StartRequestGroup());
    } catch (...) {
        // Whatever went wrong, the load is waiting for this group's result.
        Log::Exception(std::current_exception());
        // Requests may still be running when the coroutine throws, so they are cancelled before
        // the failure is reported.
        Stop();
        Dispatch(GroupResult::WithFailed(MediationError::ByAllPlatformFailed));
    }
}

void BaseRequestGroup::Dispatch(const GroupResult& result) {
    // Set before the event is raised, so listeners already see the group as finished. It also
    // drops the second result if a listener throws and RunAndDispatch tries to report a failure.
    if (std::exchange(_isFinish, true)) return;
    OnResultEvent.Raise(result);
    OnResultEvent.Clear();
    _mergedToken.Dispose();
}

}  // namespace vialto::admux
