#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/task.hpp"
#include "framework/archive/archive.hpp"
#include "framework/archive/object_file.hpp"

namespace vialto::nimbra {

class PreferenceFile;

/// The changes that one action of the player makes to several archives, written together or not at all:
///
///     {
///         const ArchiveBatch purchase;
///         shop.Unlock(...);
///         user.ReduceGold(...);
///     }  // Both files are written now, as one.
///
/// While a batch is open, the changes of preference archives and the saves of object archives are held, on the main
/// thread. When it ends, the batch takes them as its own: a change made later, in or out of another batch, is never
/// written with it. One job then writes them all: each file's new form beside it (`NAME.joint`), then an intent record
/// that lists them (`Preferences/batch.intent`), then each in its place, and last the intent goes. A launch that finds
/// an intent completes it before any archive is read; one that finds none finds every file as it was, for an intent is
/// written whole or not at all. The files keep their formats. Batches may nest: the outermost one writes. Main thread
/// only.
///
/// The batches that have ended and not landed are kept in the order they ended, and are written in that order: a
/// write that needs a later one (its own job, or a change of a shared file made after it) takes every earlier one
/// that has not landed with it, whole, into the same intent. So a batch that failed is written again with exactly its
/// own contents, and one that shares a file with it never lands before it. Once its intent is on the disk a batch has
/// happened, whatever fails after: the intent is known until it is completed, and completed before any draft it names
/// is written again. A file is one file whichever archive object writes it: one disposed and opened again reads what
/// the disk holds, and its writes come after the batches of its former self. A save of an object archive that can't
/// be encoded or is too large, which is no fault of the disk, is left out of its batch: the log says so, and its task
/// fails; the others land. The writing is `BatchWriter`'s.
class ArchiveBatch {
public:
    ArchiveBatch();
    ~ArchiveBatch();
    ArchiveBatch(const ArchiveBatch&) = delete;
    ArchiveBatch& operator=(const ArchiveBatch&) = delete;

    static bool IsOpen();

    /// Ends when the open batch has been written, and fails if it could not be, or if its intent's name could not be
    /// synced yet, so that a power loss might still undo it. Only while a batch is open.
    static Task<> Landing();

    /// Completes an intent that was left in the data folder, by an earlier run, before an archive is read. It brings
    /// drafts into place only for archives that the app has opened or deleted: one that names any other waits, its
    /// drafts checked, until the app has opened each, and until then the archives it names read its drafts and are not
    /// written. One that can't be completed whole is set aside, and its files keep what they held. One that can't be
    /// read is never set aside for it: it is read again before each archive is, and until it can be, no archive of the
    /// data folder is written, and the log says so. An intent that this run is writing is left to the archives' thread,
    /// which syncs its name before it moves a draft. The first call for a data folder also tidies what cut writes left
    /// there. See batch_intent.hpp.
    static void CompleteInterrupted();
    /// The same in another data folder, as the launch that uses it would.
    static void CompleteInterrupted(const Path& dataFolder);

    /// Forgets a deleted file, in the batches that have not landed, an intent that is not completed, and its debt.
    static void Forgive(const Path& file);

    /// Offers `read` the new form of `file` that an intent, which could not be completed yet, is still to move into
    /// its place, and gives true if there is one. A load reads it in place of the file, so that the archive holds what
    /// its next write keeps, as the others of that batch do. Nothing moves the draft while `read` runs.
    static bool ReadUnfinished(const Path& file, const std::function<void(const Path&)>& read);

private:
    friend class PreferenceFile;
    friend class ObjectFile;

    /// Takes a file whose changes are held until the batch ends.
    static void Hold(const std::shared_ptr<PreferenceFile>& file);
    /// Takes a save of an object archive, to be written with the batch. Gives its task: that of the batch, failed if
    /// the save was left out of it.
    static Task<> Hold(ArchiveLocation location, ObjectFile::Writer write);
};

}  // namespace vialto::nimbra
