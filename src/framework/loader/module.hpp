#pragma once

#include <exception>
#include <string>

#include "base/mortal.hpp"
#include "base/task.hpp"

namespace vialto::nimbra {

enum class LoadState { Idle, Loading, Completed, Error };

/// One weighted step of a `ModuleLoader`. Derive from `TaskModule` or `FrameStepModule`.
class Module : public Mortal {
public:
    virtual ~Module() = default;

    virtual std::string Name() const = 0;
    /// Its weight.
    virtual int Total() const = 0;
    /// How far it has come, in the units of `Total`.
    virtual int Progress() const { return _progress; }

    bool IsStarted() const { return _state != LoadState::Idle; }
    bool IsCompleted() const { return _state == LoadState::Completed; }
    bool IsError() const { return _state == LoadState::Error; }

    /// Starts the work. Never throws.
    void LoadModule();
    /// Makes a module that is in error count as completed.
    void IgnoreError();

protected:
    /// Starts the work, which ends in `PostCompleted` or `PostError`, and returns at once.
    virtual void OnLoading() = 0;

    void SetProgress(int progress) { _progress = progress; }
    void PostCompleted();
    void PostError(const std::exception_ptr& error);
    /// Ends the module as `work` ends.
    Task<> EndWith(Task<> work);

private:
    void Complete();

    LoadState _state = LoadState::Idle;
    int _progress = 0;
};

/// A module that awaits other work.
class TaskModule : public Module {
protected:
    virtual Task<> LoadLogic() = 0;

private:
    void OnLoading() final { EndWith(LoadLogic()); }
};

/// A module that does a little of its work each frame.
class FrameStepModule : public Module {
protected:
    virtual Task<> LoadWithFrameStepRoutine() = 0;

private:
    void OnLoading() final { EndWith(LoadWithFrameStepRoutine()); }
};

}  // namespace vialto::nimbra
