/*
 * Wraps one BaseLogic in a shared object and moves its start and stop to the main thread. Open
 * puts the session into Running, which keeps it alive. The result comes back through OnResult,
 * which tells the winner, then the listeners, and gives up that share on a later turn of the
 * queue.
 */
#include "mediation/engine/mediation_ad_session.hpp"

#include <atomic>
#include <set>

#include "base/immortal.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"

namespace vialto::admux {
namespace {

// Also counts sessions that have reported and live on through their ads.
constinit std::atomic<int> liveSessions = 0;

/// The sessions that have yet to report.
std::set<std::shared_ptr<MediationAdSession>>& Running() {
    static Immortal<std::set<std::shared_ptr<MediationAdSession>>> sessions;
    return *sessions;
}

}  // namespace

MediationAdSession::MediationAdSession(std::shared_ptr<RequestParameter> reqParam)
    : _controllerLogic(std::move(reqParam)) {
    ++liveSessions;
    if (IsBanner()) {
        _controllerLogic.OnRawSingleLoadedEvent.Subscribe(
            *this, [this](const AdPtr& ad) { OnRawSingleLoadedEvent.Raise(ad); });
    }
    _controllerLogic.OnSingleLoadedEvent.Subscribe(*this, [this](const AdPtr& ad) { OnSingleLoadedEvent.Raise(ad); });
    _controllerLogic.OnResultEvent.Subscribe(*this, [this](const SessionResult& result) { OnResult(result); });
}

MediationAdSession::~MediationAdSession() {
    --liveSessions;
}

int MediationAdSession::LiveCount() {
    return liveSessions;
}

void MediationAdSession::Open() {
    // The task holds a share of its own, so the caller may drop its pointer right after the call.
    nimbra::MainThreadSyncContext::Post([self = shared_from_this()] {
        Running().insert(self);
        self->_controllerLogic.Start(self);
    });
}

void MediationAdSession::Close() {
    nimbra::MainThreadSyncContext::Post([self = shared_from_this()] { self->_controllerLogic.Stop(); });
}

void MediationAdSession::OnResult(const SessionResult& result) {
    if (const AdPtr& winner = result.GetResult()) {
        winner->NotifyWin(winner->AdParam().reqSdkUnitId);
        if (!IsBanner()) winner->SetIsWinner(true);
    }
    OnSessionCallback.Raise(result);
    OnSessionCallback.Clear();
    // OnRawSingleLoadedEvent keeps its listeners, because a banner goes on loading after the
    // result.
    OnSingleLoadedEvent.Clear();
    // Not at once: the request, group and logic that led here are still on the stack.
    MainQueue::Post([self = shared_from_this()] { Running().erase(self); });
}

}  // namespace vialto::admux
