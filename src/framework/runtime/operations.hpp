// Awaitables that code completes. Copies share one operation, so a callback just captures a copy. They may be completed
// from any thread; awaiters and listeners always go on on the main thread, in the order they came.
//
// Waits on time, frames or a condition are the engine's (engine/scene/wait.hpp), and a frame-stepped routine is a
// `Task`: awaiting it gives its result or its exception.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "base/task.hpp"

namespace vialto::nimbra {

/// A coroutine that awaits an operation which it holds itself stays alive until that completes. Where completion may
/// never come, await `GetTask()` and keep the operation elsewhere.
template <class T = void>
class SyncContextAwaiter {
public:
    Task<T> GetTask() const { return _source.GetTask(); }
    Task<T> operator co_await() const { return GetTask(); }

    bool IsCompleted() const { return GetTask().IsCompleted(); }

    /// Calls `continuation` on completion, at once if that is past.
    void Listen(std::function<void()> continuation) const {
        if (continuation) GetTask().OnCompleted(std::move(continuation));
    }

    /// As `Listen`, but it is an error to come late.
    void OnCompleted(std::function<void()> continuation) const {
        if (IsCompleted()) {
            throw std::logic_error("Method [OnCompleted] Called after completed in class FrameStepAwaiter.");
        }
        Listen(std::move(continuation));
    }

    /// The result, or the error that it was completed with.
    T GetResult() const {
        if (!IsCompleted()) throw std::logic_error("Can not call [GetResult] method before completed.");
        return GetTask().Result();
    }

protected:
    TaskSource<T> _source;
};

/// Completed by one call. Later ones are ignored.
template <class T = void>
class CallbackOperation final : public SyncContextAwaiter<T> {
public:
    void NotifyCompleted(T result, std::exception_ptr error = nullptr) const {
        error ? this->_source.SetException(std::move(error)) : this->_source.SetResult(std::move(result));
    }
};

template <>
class CallbackOperation<void> final : public SyncContextAwaiter<> {
public:
    void NotifyCompleted(std::exception_ptr error) const {
        error ? _source.SetException(std::move(error)) : _source.SetResult();
    }
    void Callback() const { NotifyCompleted(nullptr); }
};

/// Completed by the last of `initCount` calls, so from the start if that is zero.
class CountOperation final : public SyncContextAwaiter<> {
public:
    explicit CountOperation(int initCount) : _missing(std::make_shared<std::atomic<int>>(initCount)) {
        if (initCount <= 0) _source.SetResult();
    }

    void Sync() const {
        if (--*_missing == 0) _source.SetResult();
    }

private:
    std::shared_ptr<std::atomic<int>> _missing;
};

}  // namespace vialto::nimbra
