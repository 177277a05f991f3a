#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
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
///
/// A file is one file whichever object of it saves: one opened again while a write of its former self is still to
/// land, or is owed, goes on from the value of that write, as the player saw it, not from what the disk holds.
class ObjectFile {
public:
    /// True if the file at the path yielded a value. May throw, `ReportedDamage` among others.
    using Reader = std::function<bool(const Path&)>;
    /// Writes a snapshot to the path, on another thread. May throw.
    using Writer = std::function<void(const Path&)>;
    /// Gives the value that a snapshot writes, as the archive's `std::optional<T>`. On any thread.
    using Recall = std::function<std::any()>;
    /// A value captured to be written, and to be read back by an archive of the file opened before it lands.
    struct Snapshot {
        Writer write;
        Recall recall;
    };

    explicit ObjectFile(ArchiveLocation location);

    /// Removes the file and its backup now, and syncs their folder, so that the removal, or an earlier one whose sync
    /// failed, outlasts a power loss. Throws `FileError`; if the sync alone failed, the files are gone.
    static void Remove(const ArchiveLocation& location);

    const ArchiveLocation& Location() const { return _location; }

    /// Offers `read` the file and then the backup. Never throws.
    void Load(const Reader& read) const;

    /// Queues the snapshot's write in place of one that hasn't begun. A failure is logged, and fails the task (see
    /// `ArchiveIo::Run`).
    Task<> Save(Snapshot snapshot);

    /// The value of the latest save or clear of the file, by any object of it, while a write of it is still to run,
    /// to land with its batch, or is owed: the `Recall` of that save, an empty `std::any` for a clear. Nothing once
    /// every such write is over, or has been forgiven, and the disk holds what there is.
    std::optional<std::any> Unwritten() const;
    /// For a file that is deleted: an object of it opened later reads the disk.
    static void ForgetUnwritten(const Path& file);

    /// Removes the files: at once, or after the writes that are under way and the batches that hold the file, which
    /// land first.
    void Clear();

private:
    struct QueuedChange;
    struct Latest;

    /// Notes `recall` as the file's latest value; the write that takes it along keeps it known until it is over.
    std::shared_ptr<const Latest> Remember(Recall recall) const;
    /// `Remove` without the sync. Whether anything stood there to remove.
    static bool RemoveFiles(const ArchiveLocation& location);

    Task<> Queue(std::function<void()> change);

    ArchiveLocation _location;
    std::shared_ptr<QueuedChange> _queued;
};

}  // namespace vialto::nimbra
