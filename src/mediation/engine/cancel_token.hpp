// One-way cancellation, from a load down to its requests. Main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <vector>

#include "base/mortal.hpp"
#include "base/subscription.hpp"

namespace vialto::admux {

class CancelToken : public Mortal {
public:
    /// Cancelled with any of `parents`, at once if one already is. Either may die first.
    explicit CancelToken(std::initializer_list<CancelToken*> parents = {});

    bool IsCancelled() const { return _cancelled; }

    /// Runs `action` on cancellation, or now if that is past.
    void Register(std::function<void()> action);
    void Cancel();
    /// Forgets the registered actions.
    void Dispose() { _cancelActions.clear(); }

private:
    std::vector<std::function<void()>> _cancelActions;
    bool _cancelled = false;
};

/// A request's token, which its time-out also cancels.
class RequestToken {
public:
    explicit RequestToken(CancelToken* outer) : _mergeToken({outer}) {}

    bool IsCancelled() const { return _mergeToken.IsCancelled(); }
    bool IsTimeout() const { return _timedOut; }

    void Register(std::function<void()> action) { _mergeToken.Register(std::move(action)); }
    void Cancel() { _mergeToken.Cancel(); }
    /// In real time. Replaces an earlier time-out.
    void CancelAfter(std::chrono::milliseconds delay);
    /// Forgets the registered actions and the time-out.
    void Dispose();

private:
    CancelToken _mergeToken;
    Subscription _timer;
    bool _timedOut = false;
};

}  // namespace vialto::admux
