#pragma once

#include <exception>

namespace vialto {

/// The errors of tasks that ended without anybody looking at them.
class UnobservedErrors {
public:
    /// Called on whichever thread let go of the task last.
    using Watcher = void (*)(const std::exception_ptr& error);

    /// Replaces the one watcher; null removes it.
    static void Watch(Watcher watcher);
    /// Tells the watcher, then logs the error as an unhandled exception.
    static void Report(const std::exception_ptr& error);
};

}  // namespace vialto
