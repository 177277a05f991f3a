#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "base/task.hpp"
#include "framework/archive/archive.hpp"

namespace vialto::nimbra {

/// Thrown by a reader that has already logged what is wrong with a file, so that the load tells what became of the
/// archive.
class ReportedDamage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The disk side of an object archive, whatever its type and encoding.
///
/// A value is written under another name, synced and renamed, so the file always holds a whole one. A backup left by
/// an interrupted save is used when the file yields no value, and stays until a write has succeeded.
class ObjectFile {
public:
    /// True if the file at the path yielded a value. May throw, `ReportedDamage` among others.
    using Reader = std::function<bool(const Path&)>;
    /// Writes a snapshot to the path, on another thread. May throw.
    using Writer = std::function<void(const Path&)>;

    explicit ObjectFile(ArchiveLocation location);

    /// Removes the file and its backup now.
    static void Remove(const ArchiveLocation& location);

    const ArchiveLocation& Location() const { return _location; }

    /// Offers `read` the file and then the backup. Never throws.
    void Load(const Reader& read) const;

    /// Queues `write` in place of one that hasn't begun. A failure is logged, and fails the task (see
    /// `ArchiveIo::Run`).
    Task<> Save(Writer write);

    /// Removes the files: at once, or after the writes that are under way and the batches that hold the file, which
    /// land first.
    void Clear();

private:
    struct QueuedChange;

    Task<> Queue(std::function<void()> change);

    ArchiveLocation _location;
    std::shared_ptr<QueuedChange> _queued;
};

}  // namespace vialto::nimbra
