#include "framework/archive/batch_writer.hpp"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/unobserved_errors.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/batch_intent.hpp"
#include "framework/archive/intent_writer.hpp"
#include "framework/archive/owed_retry.hpp"
#include "framework/archive/preference_file.hpp"

namespace vialto::nimbra {

/// What the archives' thread keeps between writes, and the launch's completion before them.
struct BatchLedger {
    std::mutex mutex;
    UnlandedBatches unlanded;
    IntentWriter intent;
};

namespace {

BatchLedger& Ledger() {
    static Immortal<BatchLedger> ledger;
    return *ledger;
}

/// The data folder holds a folder for each kind of archive.
Path DataFolderOf(const Path& file) {
    return file.parent_path().parent_path();
}

Path IntentIn(const Path& dataFolder) {
    return dataFolder / "Preferences" / "batch.intent";
}

void RemoveLanded(BatchLedger& ledger, std::size_t batches) {
    ledger.unlanded.erase(ledger.unlanded.begin(), ledger.unlanded.begin() + static_cast<std::ptrdiff_t>(batches));
}

/// Throws `FileError` unless every file of the plan may be written now, by way of an intent if `byIntent`.
void CheckWritable(const IntentWriter& intent, const WritePlan& plan, bool byIntent) {
    for (const FileChange& change : plan.files) intent.CheckWritable(change.Identity());
    for (const ObjectSave& save : plan.objects) intent.CheckWritable(save.location.file);
    // Whatever it names: its drafts would otherwise meet those of a newer intent, which would take its name.
    if (byIntent) {
        intent.CheckNoneOnDisk();
    } else {
        intent.CheckComplete();
    }
}

/// Throws a `ReportedError` if the intent that a write has just put in place may not outlast a power loss yet. A quit
/// keeps it, and the next write or launch completes it, so nothing is owed; but whoever acts once the changes are
/// stored, such as the level's copy on the platform, must not act on them yet.
void CheckStored(const IntentWriter& intent) {
    if (intent.Phase() != IntentPhase::Written) return;
    throw ReportedError(
        fmt::format("The changes are not stored for sure: the name of {} may not outlast a power loss yet",
                    intent.IntentFile().filename().string()));
}

/// Main thread.
std::uint64_t& LastOrdinal() {
    static std::uint64_t last = 0;
    return last;
}

/// How many of the batches that have not landed go before `latest` of a file, whole: through the last that holds an
/// earlier change of it, or with `failedToo`, any change of it in a batch that failed.
std::size_t BatchesFirst(const UnlandedBatches& unlanded, const FileChange& latest, bool failedToo) {
    return BatchPlanner::CountThroughLast(unlanded, [&](const UnlandedBatch& batch) {
        return std::ranges::any_of(batch.files, [&](const FileChange& held) {
            return held.Identity() == latest.Identity() && ((failedToo && batch.failed) || held.change < latest.change);
        });
    });
}

}  // namespace

std::uint64_t BatchWriter::LatestOrdinal() {
    return LastOrdinal();
}

Task<> BatchWriter::Add(std::shared_ptr<UnlandedBatch> batch) {
    batch->ordinal = ++LastOrdinal();
    {
        BatchLedger& ledger = Ledger();
        const std::scoped_lock lock(ledger.mutex);
        ledger.unlanded.push_back(batch);
    }
    // Every member counts as busy, so that nothing reads or removes one of them half-way through the batch.
    std::vector<Path> members{IntentIn(batch->dataFolder)};
    for (const FileChange& change : batch->files) members.push_back(change.Identity());
    for (const ObjectSave& save : batch->objects) members.push_back(save.location.file);
    return ArchiveIo::Run(std::move(members), [batch] { WriteBatch(batch); });
}

void BatchWriter::Prepare(BatchLedger& ledger, const Path& dataFolder) {
    std::erase_if(ledger.unlanded, [&](const auto& batch) { return batch->dataFolder != dataFolder; });
    ledger.intent.LeaveOtherFolders(dataFolder);
    std::optional<RefusedWrite> refused;
    try {
        refused = ledger.intent.CompleteBeforeWriting();
    } catch (const FileError&) {  // NOLINT(bugprone-empty-catch): each write that it stands in the way of tells.
    }
    if (refused) WriteAgain(ledger, std::move(*refused));
}

void BatchWriter::WriteAgain(BatchLedger& ledger, RefusedWrite refused) {
    Log::Error(
        fmt::format("The changes that were being written to archives together can't be completed: {}; they are "
                    "written again",
                    refused.reason));
    for (auto batch = refused.batches.rbegin(); batch != refused.batches.rend(); ++batch) {
        (*batch)->failed = true;
        ledger.unlanded.push_front(*batch);
    }
    NoteDebts(ledger, refused.plan, refused.reason);
}

void BatchWriter::Write(BatchLedger& ledger, WritePlan plan) {
    if (plan.IsEmpty()) return RemoveLanded(ledger, plan.batches);
    std::optional<std::string> refused;
    try {
        const bool alone = plan.objects.empty() && plan.files.size() == 1;
        CheckWritable(ledger.intent, plan, !alone);
        if (alone) {
            // One file replaces itself whole, or changes in place if no batch is in it.
            const FileChange& change = plan.files.front();
            change.file->WriteAlone(change.change, plan.batches == 0 && plan.superseded.empty());
            for (const FileChange& older : plan.superseded) older.file->DropSuperseded(older.change);
            RemoveLanded(ledger, plan.batches);
        } else {
            refused = WriteByIntent(ledger, plan);
        }
    } catch (const std::exception& error) {
        for (std::size_t index = 0; index < plan.batches; ++index) ledger.unlanded[index]->failed = true;
        NoteDebts(ledger, plan, error.what());
        throw ReportedError(fmt::format("The changes were not written: {}", error.what()));
    }
    // Refused at once: the batches are back in the ledger, and owed.
    if (refused) throw ReportedError(fmt::format("The changes were not written: {}", *refused));
    NoteDebts(ledger, plan, {}, true);
}

void BatchWriter::LeaveOut(BatchLedger& ledger, WritePlan& plan, const ObjectSave& save, const std::string& reason) {
    const Path file = save.location.file;
    Log::Error(fmt::format("Archive {} is left out of the changes that are written together, and is not written: {}",
                           file.filename().string(), reason));
    save.outcome->leftOut = reason;
    const auto ofFile = [&](const ObjectSave& other) { return other.location.file == file; };
    for (const auto& batch : ledger.unlanded) {
        for (const ObjectSave& other : batch->objects) {
            if (ofFile(other)) other.outcome->leftOut = reason;
        }
        std::erase_if(batch->objects, ofFile);
    }
    std::erase_if(plan.objects, ofFile);
    ArchiveIo::Forgive(file);
    try {
        Files::System().Remove(DraftMove{file, {}}.Draft());
    } catch (const FileError&) {  // NOLINT(bugprone-empty-catch): no intent names it, and the next write replaces it.
    }
}

std::optional<std::string> BatchWriter::WriteByIntent(BatchLedger& ledger, WritePlan& plan) {
    FileSystem& disk = Files::System();
    std::vector<DraftMove> moves;
    std::vector<std::string> images;
    uint64_t drafted = 0;  // The bytes of the drafts so far, which the completion bounds too.
    for (const FileChange& change : plan.files) {
        const DraftMove move{change.Identity(), change.file->Location().backup};
        images.push_back(change.file->ChangesUpTo(change.change).image);
        disk.CreateFolders(move.file.parent_path());
        disk.Remove(move.Draft());  // Made new, so that nothing that stands at the name, a link among them, is written.
        disk.Write(move.Draft(), images.back());
        disk.Sync(move.Draft());
        drafted += images.back().size();
        moves.push_back(move);
    }
    for (const ObjectSave& save : std::vector(plan.objects)) {
        const DraftMove move{save.location.file, save.location.backup};
        disk.CreateFolders(move.file.parent_path());
        disk.Remove(move.Draft());
        try {
            save.write(move.Draft());
        } catch (const FileError&) {
            throw;  // The disk's fault: the batch is written again.
        } catch (...) {
            // The encoder's, which writing again would not mend: it must not keep the others from landing.
            LeaveOut(ledger, plan, save, MessageOf(std::current_exception()));
            continue;
        }
        const auto size = disk.Size(move.Draft());
        if (!size) continue;  // A custom encoding may be one that only reads.
        if (*size > kLargestObjectDraft) {
            // Its completion would refuse it, and every write of the batch again, for good.
            LeaveOut(ledger, plan, save, fmt::format("its value is too large to be written, {} bytes", *size));
            continue;
        }
        if (drafted + *size > kLargestBatch) {
            // The same for the drafts together.
            LeaveOut(ledger, plan, save,
                     fmt::format("its value is too large to be written with the rest of its batch, {} bytes", *size));
            continue;
        }
        drafted += *size;
        disk.Sync(move.Draft());
        moves.push_back(move);
    }
    if (moves.empty()) {
        RemoveLanded(ledger, plan.batches);
        return std::nullopt;
    }
    // The drafts' names too must outlast a power loss before the intent names them, or it would find them gone and
    // take them for moved.
    std::set<Path> folders;
    for (const DraftMove& move : moves) folders.insert(move.file.parent_path());
    for (const Path& folder : folders) disk.Sync(folder);
    for (const FileChange& change : plan.files) change.file->SetDamagedFileAside();

    const UnlandedBatches carried(ledger.unlanded.begin(),
                                  ledger.unlanded.begin() + static_cast<std::ptrdiff_t>(plan.batches));
    std::optional<RefusedWrite> refused;
    try {
        refused = ledger.intent.Write(std::move(moves), plan, std::move(images), carried);
    } catch (const FileError& error) {
        if (ledger.intent.Phase() == IntentPhase::Absent) throw;  // Not in place: nothing has happened.
        RemoveLanded(ledger, plan.batches);
        Log::Error(
            fmt::format("The changes that were being written to archives together are not completed yet: {}; "
                        "the next write completes them",
                        error.what()));
        const Path dataFolder =
            DataFolderOf(plan.files.empty() ? plan.objects.front().location.file : plan.files.front().Identity());
        std::vector<Path> members;
        for (const FileChange& change : plan.files) members.push_back(change.Identity());
        for (const ObjectSave& save : plan.objects) members.push_back(save.location.file);
        // The next launch completes it too, so what it carries is not lost should the app end first; unless a power
        // loss takes the intent's name with it, which may while that is not synced.
        ArchiveIo::Owe(
            ledger.intent.IntentFile(),
            [dataFolder] {
                BatchLedger& ledger = Ledger();
                const std::scoped_lock lock(ledger.mutex);
                // An intent of a data folder no longer in use is its next launch's to complete.
                if (!ledger.intent.IsOf(dataFolder)) return true;
                Prepare(ledger, dataFolder);
                return ledger.intent.Phase() != IntentPhase::Written && ledger.intent.Phase() != IntentPhase::Durable;
            },
            [dataFolder, members = std::move(members)] {
                BatchLedger& ledger = Ledger();
                const std::scoped_lock lock(ledger.mutex);
                const bool named = ledger.intent.IsOf(dataFolder) && ledger.intent.Phase() == IntentPhase::Written;
                return named ? members : std::vector<Path>{};
            });
        RetryOwedWhileRunning();
        return std::nullopt;
    }
    RemoveLanded(ledger, plan.batches);
    if (!refused) return std::nullopt;
    std::string reason = refused->reason;
    WriteAgain(ledger, std::move(*refused));
    return reason;
}

void BatchWriter::NoteDebts(const BatchLedger& ledger, const WritePlan& plan, const std::string& reason, bool landed) {
    const auto owedIn = [&](const Path& file) {
        return std::ranges::any_of(ledger.unlanded,
                                   [&](const auto& batch) { return batch->failed && batch->Holds(file); });
    };
    for (const FileChange& change : plan.files) {
        const bool owed = change.file->HasFailedPlain(landed ? change.change : 0) || owedIn(change.Identity());
        // Only for a debt, as it may read both images through.
        const bool lossless = owed && change.file->LosesNothing(ledger.intent.CarriedImage(change.Identity()));
        change.file->SetOwed(owed, reason, lossless ? Debt::InStep : Debt::Changes);
    }
    for (const ObjectSave& save : plan.objects) {
        const Path& file = save.location.file;
        const bool wasOwed = ArchiveIo::IsOwed(file);
        if (owedIn(file)) {
            // Owed by a save outside the batch, it is now the batch that writes the file, with its newer value.
            const auto retry = [dataFolder = DataFolderOf(file), file] { return RetryObject(dataFolder, file); };
            ArchiveIo::Owe(file, retry);
            if (wasOwed) continue;
            Log::Error(fmt::format(
                "Archive {} was not written: {}; its value is kept, and it is written again "
                "until it lands",
                file.filename().string(), reason.empty() ? "a batch that it follows has not landed" : reason));
            // So that it is tried again even in a batch of saves alone, and its file counts as busy while a retry
            // waits to write it.
            RetryOwedWhileRunning();
        } else if (wasOwed) {
            ArchiveIo::Paid(file);
            Log::Error(fmt::format("Archive {} has been written, as it was owed", file.filename().string()));
        }
    }
}

void BatchWriter::WritePlain(const std::shared_ptr<PreferenceFile>& file) {
    BatchLedger& ledger = Ledger();
    const std::scoped_lock lock(ledger.mutex);
    Prepare(ledger, DataFolderOf(file->Location().file));
    const FileChange latest{file, file->TakePlain()};
    // Every batch whose change of the file came before these goes first, whole.
    const std::size_t batches = BatchesFirst(ledger.unlanded, latest, /*failedToo=*/false);
    if (latest.change == 0 && batches == 0 && file->IsInStep()) return;
    WritePlan plan = BatchPlanner::Take(ledger.unlanded, batches);
    BatchPlanner::Add(plan, latest);
    Write(ledger, std::move(plan));
    CheckStored(ledger.intent);
}

bool BatchWriter::Retry(const std::shared_ptr<PreferenceFile>& file) {
    try {
        BatchLedger& ledger = Ledger();
        const std::scoped_lock lock(ledger.mutex);
        Prepare(ledger, DataFolderOf(file->Location().file));
        const FileChange latest{file, file->TakePlain()};
        const std::size_t batches = BatchesFirst(ledger.unlanded, latest, /*failedToo=*/true);
        if (latest.change == 0 && batches == 0 && file->IsInStep()) {
            file->SetOwed(false, {});
            return true;
        }
        WritePlan plan = BatchPlanner::Take(ledger.unlanded, batches);
        if (latest.change > 0 || batches == 0) BatchPlanner::Add(plan, latest);
        Write(ledger, std::move(plan));
    } catch (const ReportedError&) {
        return false;
    }
    return !file->IsOwed();
}

bool BatchWriter::RetryObject(const Path& dataFolder, const Path& file) {
    BatchLedger& ledger = Ledger();
    const std::scoped_lock lock(ledger.mutex);
    Prepare(ledger, dataFolder);
    const std::size_t batches = BatchPlanner::CountThroughLast(
        ledger.unlanded, [&](const UnlandedBatch& batch) { return batch.failed && batch.Holds(file); });
    if (batches == 0) return true;
    try {
        Write(ledger, BatchPlanner::Take(ledger.unlanded, batches));
    } catch (const ReportedError&) {
        return false;
    }
    return true;
}

void BatchWriter::WriteBatch(const std::shared_ptr<UnlandedBatch>& batch) {
    BatchLedger& ledger = Ledger();
    const std::scoped_lock lock(ledger.mutex);
    Prepare(ledger, batch->dataFolder);
    const std::size_t batches = BatchPlanner::CountThroughLast(
        ledger.unlanded, [&](const UnlandedBatch& unlanded) { return &unlanded == batch.get(); });
    // None: a write that had to take it, being later, has landed it already.
    if (batches == 0) return;
    Write(ledger, BatchPlanner::Take(ledger.unlanded, batches));
    CheckStored(ledger.intent);
}

bool BatchWriter::SaveWithBatches(const ArchiveLocation& location, const ObjectFile::Writer& write) {
    BatchLedger& ledger = Ledger();
    const std::scoped_lock lock(ledger.mutex);
    Prepare(ledger, DataFolderOf(location.file));
    const std::size_t batches = BatchPlanner::CountThroughLast(
        ledger.unlanded, [&](const UnlandedBatch& batch) { return batch.Holds(location.file); });
    if (batches == 0) return false;
    // The newer value takes the place of the batch's, which then lands whole with it.
    auto& objects = ledger.unlanded[batches - 1]->objects;
    std::erase_if(objects, [&](const ObjectSave& save) { return save.location.file == location.file; });
    objects.push_back({location, write});
    Write(ledger, BatchPlanner::Take(ledger.unlanded, batches));
    CheckStored(ledger.intent);
    return true;
}

void BatchWriter::CheckObjectWritable(const Path& file) {
    BatchLedger& ledger = Ledger();
    const std::scoped_lock lock(ledger.mutex);
    Prepare(ledger, DataFolderOf(file));
    ledger.intent.CheckWritable(file);
}

void BatchWriter::ClearWithBatches(const ArchiveLocation& location, std::uint64_t after) {
    BatchLedger& ledger = Ledger();
    const std::scoped_lock lock(ledger.mutex);
    Prepare(ledger, DataFolderOf(location.file));
    const auto before = [&](const UnlandedBatch& batch) { return batch.ordinal <= after; };
    // Batches that can't land now no longer bring the older value back, and the rest of them is still owed. Left in
    // them, the value would be owed again by the next write that takes them, in place of the removal.
    const auto leaveOutOfEarlier = [&] {
        for (const auto& batch : ledger.unlanded) {
            if (!before(*batch)) continue;
            std::erase_if(batch->objects, [&](const ObjectSave& save) { return save.location.file == location.file; });
        }
    };
    try {
        ledger.intent.CheckWritable(location.file);
    } catch (const FileError&) {
        leaveOutOfEarlier();
        throw;
    }
    const std::size_t batches = BatchPlanner::CountThroughLast(
        ledger.unlanded, [&](const UnlandedBatch& batch) { return before(batch) && batch.Holds(location.file); });
    bool refused = false;
    if (batches > 0) {
        try {
            // Whole and first, so that the removal never lands before a batch that came before it.
            Write(ledger, BatchPlanner::Take(ledger.unlanded, batches));
        } catch (const ReportedError&) {
            leaveOutOfEarlier();
            refused = true;
        }
    }
    // An intent that still names the file would move the batch's value back over the removal, once it is completed:
    // the removal is owed until then.
    ledger.intent.CheckWritable(location.file);
    ObjectFile::Remove(location);
    // Only once it is removed: until then, it is the removal that is owed. A later batch that holds the file owes it.
    const bool heldLater = std::ranges::any_of(
        ledger.unlanded, [&](const auto& batch) { return batch->failed && batch->Holds(location.file); });
    if (heldLater) {
        ArchiveIo::Owe(location.file, [dataFolder = DataFolderOf(location.file), file = location.file] {
            return RetryObject(dataFolder, file);
        });
    } else if (refused) {
        ArchiveIo::Forgive(location.file);
    }
}

bool BatchWriter::Holds(const Path& file) {
    BatchLedger& ledger = Ledger();
    const std::scoped_lock lock(ledger.mutex);
    return ledger.intent.Blocks(file) ||
           std::ranges::any_of(ledger.unlanded, [&](const auto& batch) { return batch->Holds(file); });
}

void BatchWriter::CompleteAtLaunch(const Path& dataFolder, bool inUse) {
    ArchiveIo::WaitFor(IntentIn(dataFolder));
    BatchLedger& ledger = Ledger();
    const std::scoped_lock lock(ledger.mutex);
    if (inUse || ledger.intent.Phase() == IntentPhase::Absent || ledger.intent.IsOf(dataFolder)) {
        TidyLeftovers(dataFolder, ledger.intent.CompleteAtLaunch(dataFolder));
    } else {
        // Another data folder's intent is still to be completed by this run: this one is launched as another process
        // would launch it, and leaves that one as it is.
        IntentWriter launch;
        TidyLeftovers(dataFolder, launch.CompleteAtLaunch(dataFolder));
    }
}

std::optional<std::string> BatchWriter::UnwrittenImageOf(PreferenceFile& file) {
    BatchLedger& ledger = Ledger();
    const std::scoped_lock lock(ledger.mutex);
    return file.UnwrittenImage();
}

bool BatchWriter::LosesNothing(PreferenceFile& file) {
    BatchLedger& ledger = Ledger();
    const std::scoped_lock lock(ledger.mutex);
    return file.LosesNothing(ledger.intent.CarriedImage(file.Location().file));
}

bool BatchWriter::ReadUnfinished(const Path& file, const std::function<void(const Path&)>& read) {
    BatchLedger& ledger = Ledger();
    const std::scoped_lock lock(ledger.mutex);
    return ledger.intent.ReadDraft(file, read);
}

void BatchWriter::Forgive(const Path& file) {
    BatchLedger& ledger = Ledger();
    const std::scoped_lock lock(ledger.mutex);
    for (const auto& batch : ledger.unlanded) {
        std::erase_if(batch->files, [&](const FileChange& held) { return held.Identity() == file; });
        std::erase_if(batch->objects, [&](const ObjectSave& save) { return save.location.file == file; });
    }
    std::erase_if(ledger.unlanded, [](const auto& batch) { return batch->files.empty() && batch->objects.empty(); });
    ledger.intent.Forgive(file);
    // Whatever it was owed, lost or not.
    ArchiveIo::Forgive(file);
}

}  // namespace vialto::nimbra
