#pragma once

#include <functional>

#include "base/files.hpp"
#include "base/task.hpp"

namespace vialto::nimbra {

/// The thread on which preference and object archives do their file work, in the order it was asked for. So an
/// archive that is opened again, or deleted, never meets a write of its former self half-way.
class ArchiveIo {
public:
    /// Queues `job`, which works on `file`. The task ends on the main thread. An exception is logged as an error, and
    /// fails the task with a `ReportedError`: a caller that waits learns of it, and one that drops the task has no more
    /// to do.
    static Task<> Run(const Path& file, std::function<void()> job);

    static bool IsBusy(const Path& file);

    /// Blocks until no job for `file` is left.
    static void WaitFor(const Path& file);
};

}  // namespace vialto::nimbra
