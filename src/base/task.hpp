#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "base/main_queue.hpp"
#include "base/mortal.hpp"
#include "base/task_state.hpp"

namespace vialto {

/// Work that ends later with a value or an exception. Copies share one outcome. Main thread only.
///
/// A coroutine that returns a task starts at once and runs to its first real wait; awaiting a finished task doesn't
/// yield. A task has any number of awaiters and goes on when dropped; an error that nobody looked at is logged.
///
/// A task can also be *stopped*: by `Stop`, by its source going away, or because it is a member coroutine of a
/// `Mortal` that has died. It then never completes. The coroutines that await it are freed without resuming (their
/// locals are destroyed), and their own tasks are stopped in turn.
///
/// Coroutines take arguments by value, and a coroutine is never a capturing lambda.
template <class T = void>
class Task {
public:
    class promise_type;

    /// No work at all: it counts as stopped.
    Task() = default;
    explicit Task(std::shared_ptr<detail::ValueState<T>> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    bool IsRunning() const { return _state && _state->IsPending(); }
    /// Ended with a value or an exception.
    bool IsCompleted() const { return _state && _state->IsCompleted(); }
    bool IsFaulted() const { return _state && _state->HasFailed(); }

    /// The exception of a faulted task, else null.
    std::exception_ptr Error() const { return _state ? _state->Error() : nullptr; }

    /// The value of a completed task. Throws its exception, or `std::logic_error` if it hasn't completed.
    T Result() const {
        detail::TaskState::ThrowUnlessSucceeded(_state.get());
        if constexpr (std::is_copy_constructible_v<T>) {
            return *_state->value;
        } else if constexpr (!std::is_void_v<T>) {
            return std::move(*_state->value);
        }
    }

    /// Calls `continuation` on completion, at once if that is past, and never if the task is stopped.
    void OnCompleted(std::function<void()> continuation) const {
        if (_state) _state->OnCompleted(std::move(continuation));
    }

    /// A running coroutine goes no further than its present wait. What it waits for is left running.
    void Stop() const {
        if (const auto state = _state) state->Stop();
    }

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(const Waiter& waiter) const { detail::TaskState::Await(_state.get(), waiter); }
    T await_resume() const { return Result(); }

    /// The awaiter is a copy, so that the task awaited may be replaced or dropped meanwhile.
    Task operator co_await() const { return *this; }

private:
    std::shared_ptr<detail::ValueState<T>> _state;
};

/// Completes a task by hand. Copies share the task; when the last one goes with the task still running, it is
/// stopped. Only the first outcome counts. It may be completed from any thread: the outcome is then posted.
///
/// A coroutine that awaits its own local source keeps itself alive if nobody completes it: use `FromCallback`.
template <class T = void>
class TaskSource {
public:
    TaskSource() : _owner(std::make_shared<detail::SourceOwner>(std::make_shared<detail::ValueState<T>>())) {}

    Task<T> GetTask() const { return Task<T>(std::static_pointer_cast<detail::ValueState<T>>(_owner->state)); }

    void SetResult() const
        requires std::is_void_v<T>
    {
        _owner->Complete(nullptr);
    }

    template <class Value = T>
        requires(!std::is_void_v<T>)
    void SetResult(Value&& value) const {
        if (!MainQueue::IsMainThread()) {
            MainQueue::Post([source = *this, boxed = std::make_shared<T>(std::forward<Value>(value))] {
                source.SetResult(std::move(*boxed));
            });
        } else if (_owner->state->IsPending()) {
            static_cast<detail::ValueState<T>&>(*_owner->state).value.emplace(std::forward<Value>(value));
            _owner->Complete(nullptr);
        }
    }

    void SetException(std::exception_ptr error) const { _owner->Complete(std::move(error)); }

private:
    std::shared_ptr<detail::SourceOwner> _owner;
};

inline Task<> CompletedTask() {
    const TaskSource<> source;
    source.SetResult();
    return source.GetTask();
}

template <class T>
Task<T> CompletedTask(T value) {
    const TaskSource<T> source;
    source.SetResult(std::move(value));
    return source.GetTask();
}

template <class T>
class Task<T>::promise_type : public detail::Promise<T> {
public:
    promise_type() = default;

    /// Chosen for member coroutines of a `Mortal`, and for others whose first parameter refers to one.
    template <class Self, class... Args>
        requires std::is_convertible_v<Self*, const Mortal*>
    explicit promise_type(Self& self, Args&...) {
        this->_owner = static_cast<const Mortal&>(self).Life();
    }

    Task get_return_object() { return Task(std::static_pointer_cast<detail::ValueState<T>>(this->_state)); }
};

}  // namespace vialto
