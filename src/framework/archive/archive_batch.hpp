#pragma once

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
/// thread, and at its end one job writes them all: each file's new form beside it, then an intent record that lists
/// them, then each in its place, and last the intent goes. A launch that finds an intent completes it before any
/// archive is read; one that finds none finds every file as it was, for an intent is written whole or not at all. The
/// files keep their formats. Batches may nest: the outermost one writes. Main thread only.
class ArchiveBatch {
public:
    ArchiveBatch();
    ~ArchiveBatch();
    ArchiveBatch(const ArchiveBatch&) = delete;
    ArchiveBatch& operator=(const ArchiveBatch&) = delete;

    static bool IsOpen();

    /// Ends when the open batch has been written, and fails if it could not be. Only while a batch is open.
    static Task<> Landing();

    /// Completes an intent that was left in the data folder, by an earlier run or a batch that failed: before an
    /// archive is read. One that can't be completed whole is set aside, and its files keep what they held; the first
    /// call for a data folder also tidies what cut writes left there. See batch_intent.hpp.
    static void CompleteInterrupted();
    /// The same in another data folder, as the launch that uses it would.
    static void CompleteInterrupted(const Path& dataFolder);

    /// Forgets what a deleted file is owed.
    static void Forgive(const Path& file);

    /// The new form of `file` that an intent, which could not be completed yet, is still to move into its place. A
    /// load reads it in place of the file, so that the archive holds what its next write keeps, as the others of that
    /// batch do.
    static std::optional<Path> UnfinishedDraft(const Path& file);

private:
    friend class PreferenceFile;
    friend class ObjectFile;

    /// Takes a file whose changes are held until the batch ends.
    static void Hold(const std::shared_ptr<PreferenceFile>& file);
    /// Takes a save of an object archive, to be written with the batch. Gives the task of the batch.
    static Task<> Hold(ArchiveLocation location, ObjectFile::Writer write);

    /// On the archives' thread, for a file in a batch that failed: writes it again together with the others of that
    /// batch, or on its own if it was in none. True if they landed.
    static bool Retry(const std::shared_ptr<PreferenceFile>& file);
    /// On the archives' thread: whether `file` has to be written together with others.
    static bool IsJoined(const PreferenceFile& file);
};

}  // namespace vialto::nimbra
