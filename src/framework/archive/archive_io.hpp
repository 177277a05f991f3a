#pragma once

#include <functional>
#include <vector>

#include "base/files.hpp"
#include "base/task.hpp"

namespace vialto::nimbra {

/// What an owed file stands to lose should the app end before it lands.
enum class Debt {
    Changes,     ///< Its latest changes, which only memory holds.
    Completion,  ///< Nothing: they are in an intent on the disk, which the next launch completes.
    InStep,      ///< Nothing: the disk, or an intent on it, holds what the write would bring the file to already, as
                 ///< after changes that came back to what it held. It is written only to bring memory in step.
};

/// The thread on which preference and object archives do their file work, in the order it was asked for. So an
/// archive that is opened again, or deleted, never meets a write of its former self half-way.
class ArchiveIo {
public:
    /// Queues `job`, which works on `file`. The task ends on the main thread. An exception is logged as an error, and
    /// fails the task with a `ReportedError`: a caller that waits learns of it, and one that drops the task has no more
    /// to do. A job that throws a `ReportedError` itself has said what went wrong: it is not logged again.
    static Task<> Run(const Path& file, std::function<void()> job);
    /// The same for a job that works on several files, each of which counts as busy until it is done.
    static Task<> Run(std::vector<Path> files, std::function<void()> job);

    static bool IsBusy(const Path& file);

    /// Notes that the latest write of `file` failed, and that `retry` writes it again: on the archives' thread, before
    /// the next job for another file and at each `RetryOwed`, until it gives true. From the archives' thread.
    static void Owe(const Path& file, std::function<bool()> retry, Debt debt = Debt::Changes);
    /// The same for a completion whose loss may yet cost other files, as an intent does whose name may not outlast a
    /// power loss: `atStake` gives them, on any thread, and none once the completion stands for sure.
    static void Owe(const Path& file, std::function<bool()> retry, std::function<std::vector<Path>()> atStake);
    /// The owed file has landed. From the archives' thread.
    static void Paid(const Path& file);
    /// Forgets what `file` is owed, such as when it is deleted.
    static void Forgive(const Path& file);
    static bool IsOwed(const Path& file);
    static bool HasOwed();
    /// Every file whose latest changes are lost should the app end now, such as for a quit to say what it leaves
    /// unwritten: whose latest state the disk may not keep through a power loss right after. An intent still to be
    /// completed is not one, as the next launch completes it, but the files at stake with it are.
    static std::vector<Path> OwedFiles();
    /// Forgets every debt, such as at the end of a test whose disk was struck.
    static void ForgiveAll();
    /// Queues one more try for every owed file: the app calls it while it runs, at pause and at quit.
    static void RetryOwed();

    /// Blocks until no job for `file` is left.
    static void WaitFor(const Path& file);
};

}  // namespace vialto::nimbra
