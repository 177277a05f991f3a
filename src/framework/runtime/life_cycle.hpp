#pragma once

#include <functional>
#include <string_view>

#include "base/mortal.hpp"
#include "framework/logging/log_level.hpp"
#include "framework/runtime/api.hpp"

namespace vialto::nimbra {

/// What packages and services share: a status, its log lines, and a start that turns any exception into
/// `InitializeFailed`. Main thread only.
class LifeCycle : public virtual IStatus, public Mortal {
public:
    Status CurrentStatus() const final { return _status; }
    bool InitSucceed() const { return _status == Status::Initialized; }

    /// How the start ended. A pending task looks once a frame, so its awaiters never run inside `SetStatus`.
    Task<InitResult> InitOutcome() const;

protected:
    /// Refuses `Idle` with a warning. Throws off the main thread.
    virtual void SetStatus(Status status) = 0;
    virtual void Log(std::string_view message, LogLevel level) const = 0;

    bool CanStart() const { return _status == Status::Idle || _status == Status::InitializeFailed; }
    void Start(std::function<Task<>()> work);

    /// Stores and logs `status`. False if it was refused.
    bool ChangeStatus(Status status);

private:
    Task<> RunGuarded(std::function<Task<>()> work);

    Status _status = Status::Idle;
};

}  // namespace vialto::nimbra
