#pragma once

#include <exception>
#include <stdexcept>

namespace vialto {

/// A failure that was logged where it happened and is no fault of the program, such as a write to a full disk. It fails
/// the task, for those who wait to know, but a task dropped with it is not an unobserved error.
class ReportedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The errors of tasks that ended without anybody looking at them.
class UnobservedErrors {
public:
    /// Called on whichever thread let go of the task last.
    using Watcher = void (*)(const std::exception_ptr& error);

    /// Replaces the one watcher; null removes it.
    static void Watch(Watcher watcher);
    /// Tells the watcher, then logs the error as an unhandled exception. A `ReportedError` has been told already.
    static void Report(const std::exception_ptr& error);
};

}  // namespace vialto
