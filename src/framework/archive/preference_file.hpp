#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/task.hpp"
#include "framework/archive/archive.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/data_client.hpp"

namespace vialto::nimbra {

/// Bytes to put at an offset of a preference file: a whole record, or the header that deletes one.
struct DataAction {
    std::size_t offset = 0;
    std::string data;
};

/// The disk side of a preference archive: it carries out queued writes in batches, each all or nothing.
///
/// A batch puts a backup beside the file, changes the file in place, syncs it and removes the backup. A backup wins at
/// load, which undoes a batch that was cut short. A compaction, and the batch after a failed one, replace the whole
/// file in one step instead. The changes wait in the order they were made, those of each `ArchiveBatch` apart, until
/// they land: a write takes them up to one of them, so a change made after a batch never lands with it.
class PreferenceFile final : public std::enable_shared_from_this<PreferenceFile> {
public:
    explicit PreferenceFile(ArchiveLocation location) : _location(std::move(location)) {}

    /// What `Load` would find, without touching a file. Throws if the file is unreadable or too large.
    static DataClient::FileHandle Peek(const ArchiveLocation& location);

    const ArchiveLocation& Location() const { return _location; }

    /// Reads the file, once, before any write. One that can't be read counts as empty, with `occurError` set.
    DataClient::FileHandle Load();

    /// Queues `write` and, in the same batch, `deletion`.
    void Enqueue(DataAction write, std::optional<DataAction> deletion = std::nullopt);

    /// Queues `image` as the whole file, in place of everything queued so far.
    void Replace(std::string image);

    /// The batch that carries the latest change.
    const Task<>& LastBatch() const { return _lastBatch; }
    /// Main thread: the job of an `ArchiveBatch` now carries the latest change.
    void SetLastBatch(Task<> batch) { _lastBatch = std::move(batch); }

    /// Main thread, as an `ArchiveBatch` ends: the changes held while it was open become one change of their own,
    /// written with the rest of the batch. Gives its number.
    std::uint64_t CloseHeld();

    /// For a file that is deleted: an archive of it opened later starts from the disk, not from an object of before.
    static void ForgetObjectsOf(const Path& file);

    /// Whether the latest write of the file failed, whichever object of it wrote: it is still to be brought up to
    /// date, and is written again until it lands (see `ArchiveIo::Owe`). The log tells once that it is owed, and once
    /// that it has landed.
    bool IsOwed() const;

private:
    friend class BatchWriter;
    friend class IntentWriter;

    enum class Damage { None, PartlyReadable, Unreadable };

    struct Batch {
        bool IsEmpty() const { return !image && actions.empty(); }
        void Add(DataAction action);

        std::optional<std::string> image;
        std::vector<DataAction> actions;
    };

    /// Changes that are written together, numbered in the order they were made: those of one batch, or those made
    /// outside any between two writes.
    struct Change {
        std::uint64_t number = 0;
        Batch batch;
        bool joint = false;   ///< The changes of an `ArchiveBatch`, which are written with the rest of it.
        bool closed = false;  ///< A write has taken it: later changes go into a change of their own.
    };

    /// The image with the changes up to `number` applied, and those changes.
    struct Image {
        std::string image;
        std::vector<DataAction> actions;
        bool whole = false;  ///< One of the changes replaces the whole file.
    };

    template <class Edit>
    void ChangePending(Edit edit);
    /// The job of a change made outside a batch.
    void Sync();

    // On the archives' thread, while `BatchWriter` holds its lock.
    /// Closes the changes made outside a batch, and gives the number of the latest of them, or 0.
    std::uint64_t TakePlain();
    /// The image with every change up to `number` applied; those changes are closed.
    Image ChangesUpTo(std::uint64_t number);
    /// The changes up to `number` are in the file, which holds `image`, and is in step with it.
    void NoteWritten(std::uint64_t number, std::string image);
    /// The changes up to `number` are no longer this object's to write: a newer object of the file has written its
    /// own form in their place.
    void DropSuperseded(std::uint64_t number);
    /// Whether the file on the disk holds the image, so that a change may be written in place.
    bool IsInStep() const { return _fileMatchesImage; }
    /// The file may hold something else than the image, such as after a batch that was refused: the next write
    /// replaces it whole.
    void MarkOutOfStep() { _fileMatchesImage = false; }
    /// Whether a change made outside a batch, later than `written`, has been taken by a write that failed.
    bool HasFailedPlain(std::uint64_t written);
    /// Writes the changes up to `number` on their own: in place if `inPlace` allows and the file is in step.
    void WriteAlone(std::uint64_t number, bool inPlace);
    /// Replaces the whole file with `image`.
    void WriteWhole(const std::string& image);
    /// The image with every change that is not yet written applied, held ones too; nothing if there is none. While
    /// `BatchWriter` holds its lock.
    std::optional<std::string> UnwrittenImage();
    /// The object of the same file that was loaded last, this one if none is alive.
    std::shared_ptr<PreferenceFile> NewestOfFile();
    /// Whether the disk, or `intentImage` if an intent in place carries the file, holds every change of this object
    /// already, as after changes that came back to what the file held: a debt of it loses nothing should the app end.
    /// While `BatchWriter` holds its lock.
    bool LosesNothing(const std::string* intentImage);
    /// Notes whether the file is still owed after a write, saying once that it is, and once that it has landed.
    /// `debt`: what it stands to lose meanwhile, for this object; a newer object of the file with a failed change of
    /// its own may lose that.
    void SetOwed(bool owed, const std::string& reason, Debt debt = Debt::Changes);
    void RestoreBackup();
    /// Removes the backup, which would win over the file at the next load, and syncs the folder so that the removal
    /// lasts. Where none stands, as after every write that landed, there is nothing to remove or sync: a disk that has
    /// stopped taking changes doesn't fail a write that it took whole.
    void RemoveBackup();
    void SetDamagedFileAside();
    void WriteInPlace(const std::string& before, const std::vector<DataAction>& actions);

    const ArchiveLocation _location;
    Task<> _lastBatch;  // Main thread.

    std::mutex _mutex;
    std::deque<Change> _changes;  ///< Those not yet in the file, oldest first.
    Batch _held;                  ///< The changes made while an `ArchiveBatch` is open.

    // The load and then the writes, which never overlap, own the rest.
    std::string _image;  ///< What the file holds once it is in step: every change that has landed.
    bool _fileMatchesImage = false;
    Damage _damage = Damage::None;
};

}  // namespace vialto::nimbra
