#pragma once

#include <functional>

#include "base/task_tools.hpp"

namespace vialto::nimbra {

using MainThreadAwaiter = ResumeOnMainThread;

/// The framework's view of the main thread. May be used from any thread.
class MainThreadSyncContext {
public:
    /// The first step of start-up. Until then `IsMainThread` is false everywhere, so no package can start.
    static void Install();

    static bool IsMainThread();
    /// Throws off the main thread.
    static void CheckMainThreadContext();

    /// On the main thread, runs `action` inside the call; from another, in a later frame. `MainQueue::Post` is the one
    /// that always defers.
    static void Post(std::function<void()> action);

    /// Await it to go on on the main thread: at once if already there.
    static MainThreadAwaiter WaitForMainThread() { return {}; }
};

}  // namespace vialto::nimbra
