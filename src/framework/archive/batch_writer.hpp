#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "framework/archive/archive.hpp"
#include "framework/archive/batch_planner.hpp"
#include "framework/archive/object_file.hpp"

namespace vialto::nimbra {

class PreferenceFile;
struct BatchLedger;
struct RefusedWrite;

/// Writes what preference and object archives changed, on the archives' thread: the batches that have not landed, each
/// whole and in the order they ended, and the changes made outside any. A write of several files goes by way of an
/// intent (see `IntentWriter`): each draft, then the intent, then each into its place. What is owed is owed by the
/// file's identity, its main path, whichever object of it wrote.
class BatchWriter {
public:
    /// Main thread: a batch has ended. Gives the job that writes it.
    static Task<> Add(std::shared_ptr<UnlandedBatch> batch);
    /// Main thread: the ordinal of the latest batch that has ended.
    static std::uint64_t LatestOrdinal();

    /// Writes the changes made to `file` outside a batch, with every batch that they follow and that has not landed.
    static void WritePlain(const std::shared_ptr<PreferenceFile>& file);
    /// For a file that is owed: writes it again with the batches that it failed with. True if it is no longer owed.
    static bool Retry(const std::shared_ptr<PreferenceFile>& file);
    /// For a save of an object archive outside a batch: if a batch that has not landed holds the file, writes `write`
    /// in place of that batch's value, with the batch whole, and gives true. Else gives false: it is left to the caller
    /// to write, after `CheckObjectWritable`.
    static bool SaveWithBatches(const ArchiveLocation& location, const ObjectFile::Writer& write);
    /// For a write of an object archive outside a batch: completes a known intent first. Throws `FileError` if the
    /// intent stands in the way of the file.
    static void CheckObjectWritable(const Path& file);
    /// For a removal of an object archive outside a batch, asked for once the batch of ordinal `after` had ended:
    /// completes the intent, lands the batches up to it that hold the file and have not landed, and removes the file.
    /// Should they fail, or the intent stand in the way, they are written again without it, so that none brings an
    /// older value back, nor is owed again in place of the removal; those that ended later keep their saves, which come
    /// after the removal. Throws `FileError` if the intent stands in the way or the file can't be removed.
    static void ClearWithBatches(const ArchiveLocation& location, std::uint64_t after);
    /// Main thread: whether an intent or a batch that has not landed holds the file.
    static bool Holds(const Path& file);

    /// What `file` changed that the disk has not taken yet, as a whole image, for an archive of the same file that is
    /// opened again; nothing if the disk holds all of it.
    static std::optional<std::string> UnwrittenImageOf(PreferenceFile& file);
    /// See `PreferenceFile::LosesNothing`.
    static bool LosesNothing(PreferenceFile& file);
    /// See `ArchiveBatch::CompleteInterrupted`. `inUse`: the data folder is the one whose archives the app opens, and
    /// an intent known of another is over.
    static void CompleteAtLaunch(const Path& dataFolder, bool inUse);
    /// See `ArchiveBatch::ReadUnfinished`.
    static bool ReadUnfinished(const Path& file, const std::function<void(const Path&)>& read);
    /// See `ArchiveBatch::Forgive`.
    static void Forgive(const Path& file);

private:
    static void WriteBatch(const std::shared_ptr<UnlandedBatch>& batch);
    static bool RetryObject(const Path& dataFolder, const Path& file);
    /// Before every write, under the lock: forgets other data folders, and completes a known intent, writing again
    /// what it carried if it was refused. A failure to complete it is the next write's to tell.
    static void Prepare(BatchLedger& ledger, const Path& dataFolder);
    /// Writes the plan; the batches that it takes are gone from the ledger. Throws a `ReportedError` on a fault of the
    /// disk, and the batches are owed.
    static void Write(BatchLedger& ledger, WritePlan plan);
    /// Writes several files as one, by way of an intent. Once the intent is on the disk the plan has happened, even if
    /// moving the files into place fails: they are moved by the next write, or the next launch.
    /// Gives why, if the intent was refused at once and the batches are owed again.
    static std::optional<std::string> WriteByIntent(BatchLedger& ledger, WritePlan& plan);
    /// Leaves a save that can't be written whole out of the plan and of every batch that has not landed.
    static void LeaveOut(BatchLedger& ledger, WritePlan& plan, const ObjectSave& save, const std::string& reason);
    /// The intent was refused after its batches had left the ledger: they come back first, failed, and are owed.
    static void WriteAgain(BatchLedger& ledger, RefusedWrite refused);
    /// Notes, for each file of the plan, whether it is still owed. `landed`: the plan's own changes are on the disk, or
    /// in an intent that is.
    static void NoteDebts(const BatchLedger& ledger, const WritePlan& plan, const std::string& reason,
                          bool landed = false);
};

}  // namespace vialto::nimbra
