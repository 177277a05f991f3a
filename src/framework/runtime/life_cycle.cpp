/*
 * Runs a start routine and keeps its progress in one status, which `InitOutcome` polls. The work
 * must report its own success; an exception that leaves it becomes `InitializeFailed`. Both
 * `Start` and the guard go through the virtual `SetStatus`, so a derived class can act on a change
 * around `ChangeStatus`.
 */
#include "framework/runtime/life_cycle.hpp"

#include <stdexcept>

#include "base/log.hpp"
#include "engine/scene/wait.hpp"
#include "framework/logging/logger.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"

namespace vialto::nimbra {

Task<InitResult> LifeCycle::InitOutcome() const {
    co_await WaitUntil([this] { return _status == Status::Initialized || _status == Status::InitializeFailed; });
    co_return InitSucceed() ? InitResult::Success : InitResult::Failure;
}

void LifeCycle::Start(std::function<Task<>()> work) {
    // Outside the guard: if this throws, as it does off the main thread, the caller gets the
    // exception and `work` never runs.
    SetStatus(Status::Initializing);
    RunGuarded(std::move(work));
}

// Takes `work` by value, so that the coroutine's frame keeps the callable and its captures alive
// across waits.
Task<> LifeCycle::RunGuarded(std::function<Task<>()> work) {
    try {
        co_await work();
    } catch (...) {
        GameServiceLogger::Default().Error(MessageOf(std::current_exception()));
        SetStatus(Status::InitializeFailed);
    }
}

bool LifeCycle::ChangeStatus(Status status) {
    MainThreadSyncContext::CheckMainThreadContext();
    const auto accept = [&](std::string_view line, LogLevel level) {
        _status = status;
        Log(line, level);
        return true;
    };
    switch (status) {
        case Status::Idle:
            Log("The Idle state is not allowed to be set externally.", LogLevel::Warn);
            return false;
        case Status::Initializing:
            return accept("Initializing....", LogLevel::Info);
        case Status::Initialized:
            return accept("Initialize success.", LogLevel::Info);
        case Status::InitializeFailed:
            return accept("Initialize failed.", LogLevel::Error);
    }
    // Reached only by a value outside the enumerators; the stored status is then unchanged.
    throw std::out_of_range("status: " + EnumName(status));
}

}  // namespace vialto::nimbra
