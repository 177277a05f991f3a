// The machinery behind `Task`. Only those who write a new kind of wait need `Waiter`; nobody needs the rest.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/mortal.hpp"

namespace vialto {

namespace detail {
class PromiseBase;
}

/// A suspended `Task` coroutine, as received by `void await_suspend(Waiter)`. Copies share it. If the last one is
/// dropped without `Resume`, the coroutine is freed and its task stopped.
class Waiter {
public:
    template <class Promise>
    Waiter(std::coroutine_handle<Promise> coroutine) : Waiter(coroutine, coroutine.promise()) {}

    /// False once the coroutine's owner has died or its task was stopped: then just drop the waiter.
    bool IsWanted() const;

    /// Continues the coroutine if it is still wanted, else frees it.
    void Resume() const;

private:
    struct Suspension;
    Waiter(std::coroutine_handle<> coroutine, const detail::PromiseBase& promise);

    std::shared_ptr<Suspension> _suspension;
};

/// How many task coroutines exist now. Tests use it to show that none is left behind.
int LiveCoroutineCount();

namespace detail {

class TaskState {
public:
    TaskState() = default;
    TaskState(const TaskState&) = delete;
    TaskState& operator=(const TaskState&) = delete;
    ~TaskState();

    bool IsPending() const { return _status == Status::Pending; }
    bool IsCompleted() const { return _status == Status::Completed; }
    bool HasFailed() const { return _error != nullptr; }
    std::exception_ptr Error();

    void OnCompleted(std::function<void()> continuation);
    void Complete(std::exception_ptr error);
    void Stop();

    static void Await(TaskState* state, const Waiter& waiter);
    static void ThrowUnlessSucceeded(TaskState* state);

private:
    enum class Status { Pending, Completed, Stopped };

    Status _status = Status::Pending;
    bool _errorSeen = false;
    std::exception_ptr _error;
    std::vector<std::function<void()>> _continuations;
};

template <class T>
struct ValueState : TaskState {
    std::optional<T> value;
};

template <>
struct ValueState<void> : TaskState {};

/// Shared by the copies of one `TaskSource`.
struct SourceOwner : std::enable_shared_from_this<SourceOwner> {
    explicit SourceOwner(std::shared_ptr<TaskState> task) : state(std::move(task)) {}
    ~SourceOwner();

    void Complete(std::exception_ptr error);

    std::shared_ptr<TaskState> state;
};

class PromiseBase {
public:
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept {
        _ended = true;
        return {};
    }
    void unhandled_exception() noexcept { _error = std::current_exception(); }

    bool IsWanted() const { return _owner.IsAlive() && _state->IsPending(); }

protected:
    explicit PromiseBase(std::shared_ptr<TaskState> state);
    /// Settles the task: completed if the coroutine reached its end, stopped if it was freed on the way.
    ~PromiseBase();

    std::shared_ptr<TaskState> _state;
    Lifetime _owner;

private:
    std::exception_ptr _error;
    bool _ended = false;
};

template <class T>
class Promise : public PromiseBase {
public:
    Promise() : PromiseBase(std::make_shared<ValueState<T>>()) {}
    void return_value(T value) { static_cast<ValueState<T>&>(*_state).value.emplace(std::move(value)); }
};

template <>
class Promise<void> : public PromiseBase {
public:
    Promise() : PromiseBase(std::make_shared<ValueState<void>>()) {}
    void return_void() {}
};

}  // namespace detail
}  // namespace vialto
