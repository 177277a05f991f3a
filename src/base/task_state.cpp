/*
 * Carries a task's outcome to whoever awaits it. Awaiting stores a closure with a `Waiter` in the
 * awaited `TaskState`. Completion runs the closures, which resume the coroutines; stopping
 * destroys them, and a coroutine is freed with its last waiter. The freed coroutine's promise
 * stops its own state in turn, so a stop spreads from awaited to awaiter.
 */
#include "base/task_state.hpp"

#include <atomic>
#include <stdexcept>
#include <utility>

#include "base/log.hpp"
#include "base/main_queue.hpp"
#include "base/unobserved_errors.hpp"

namespace vialto {
namespace {

constinit std::atomic<int> liveCoroutines = 0;

}  // namespace

struct Waiter::Suspension {
    ~Suspension() {
        if (coroutine) coroutine.destroy();
    }

    std::coroutine_handle<> coroutine;
    // Lies in the coroutine's frame, so it may be read only while `coroutine` is set.
    const detail::PromiseBase* promise = nullptr;
};

Waiter::Waiter(std::coroutine_handle<> coroutine, const detail::PromiseBase& promise)
    : _suspension(std::make_shared<Suspension>()) {
    _suspension->coroutine = coroutine;
    _suspension->promise = &promise;
}

bool Waiter::IsWanted() const {
    return _suspension && _suspension->coroutine && _suspension->promise->IsWanted();
}

void Waiter::Resume() const {
    if (!_suspension) return;
    const bool wanted = IsWanted();
    // Cleared before the coroutine runs, so that `Resume` on another copy finds nothing and
    // `~Suspension` can't destroy a frame that has moved on or ended.
    const auto coroutine = std::exchange(_suspension->coroutine, nullptr);
    if (wanted) {
        coroutine.resume();
    } else if (coroutine) {
        coroutine.destroy();
    }
}

int LiveCoroutineCount() {
    return liveCoroutines;
}

namespace detail {

TaskState::~TaskState() {
    if (_error && !_errorSeen) UnobservedErrors::Report(_error);
}

// Asking counts as seeing: `Result` and awaits come through here too, and the destructor then
// reports nothing.
std::exception_ptr TaskState::Error() {
    if (_error) _errorSeen = true;
    return _error;
}

void TaskState::OnCompleted(std::function<void()> continuation) {
    if (IsPending()) {
        _continuations.push_back(std::move(continuation));
    } else if (IsCompleted()) {
        Guard(continuation);
    }
}

void TaskState::Complete(std::exception_ptr error) {
    if (!IsPending()) return;
    _status = Status::Completed;
    _error = std::move(error);
    for (const auto& continuation : std::exchange(_continuations, {})) Guard(continuation);
}

void TaskState::Stop() {
    if (!IsPending()) return;
    _status = Status::Stopped;
    // Freeing the waiters may run destructors that come back to this task; by now it is `Stopped`
    // and its list is empty.
    const auto dropped = std::exchange(_continuations, {});
}

void TaskState::Await(TaskState* state, const Waiter& waiter) {
    if (state && waiter.IsWanted()) state->OnCompleted([waiter] { waiter.Resume(); });
}

void TaskState::ThrowUnlessSucceeded(TaskState* state) {
    if (!state || !state->IsCompleted()) throw std::logic_error("The task has not completed.");
    if (state->HasFailed()) std::rethrow_exception(state->Error());
}

SourceOwner::~SourceOwner() {
    if (MainQueue::IsMainThread()) {
        state->Stop();
    } else {
        MainQueue::Post([task = std::move(state)] { task->Stop(); });
    }
}

void SourceOwner::Complete(std::exception_ptr error) {
    if (MainQueue::IsMainThread()) {
        // A continuation may drop the source.
        const auto task = state;
        task->Complete(std::move(error));
    } else {
        MainQueue::Post([self = shared_from_this(), error = std::move(error)] { self->Complete(error); });
    }
}

PromiseBase::PromiseBase(std::shared_ptr<TaskState> state) : _state(std::move(state)) {
    ++liveCoroutines;
}

PromiseBase::~PromiseBase() {
    --liveCoroutines;
    if (!_ended) {
        _state->Stop();
    } else if (_state->IsPending()) {
        // Settling waits for the promise's destructor, when the coroutine's locals are already
        // gone, so awaiters resume after that cleanup.
        _state->Complete(std::move(_error));
    } else if (_error) {
        // The task was stopped while the coroutine ran on to its end, so no awaiter can receive
        // this error.
        Log::Exception(_error);
    }
}

}  // namespace detail
}  // namespace vialto
