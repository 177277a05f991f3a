/*
 * Passes cancellation from parent tokens to their children, and from a request's timer to its own
 * registered actions.
 */
#include "mediation/engine/cancel_token.hpp"

#include <utility>

#include "base/log.hpp"
#include "base/main_queue.hpp"

namespace vialto::admux {

CancelToken::CancelToken(std::initializer_list<CancelToken*> parents) {
    for (CancelToken* parent : parents) {
        if (!parent) continue;
        parent->Register([child = Handle<CancelToken>(this)] {
            if (child) child->Cancel();
        });
    }
}

void CancelToken::Register(std::function<void()> action) {
    if (!action) return;
    if (_cancelled) return action();
    _cancelActions.push_back(std::move(action));
}

void CancelToken::Cancel() {
    // The flag is set before the actions run, so one that cancels again returns here, and one that
    // registers another runs it at once.
    if (std::exchange(_cancelled, true)) return;
    for (const auto& action : std::exchange(_cancelActions, {})) Guard(action);
}

void RequestToken::CancelAfter(std::chrono::milliseconds delay) {
    _timedOut = false;
    _timer = MainQueue::PostAfter(delay, [this] {
        // Set before `Cancel`, so the actions can already tell a time-out from another
        // cancellation.
        _timedOut = true;
        Cancel();
    });
}

void RequestToken::Dispose() {
    _mergeToken.Dispose();
    _timer.Reset();
}

}  // namespace vialto::admux
