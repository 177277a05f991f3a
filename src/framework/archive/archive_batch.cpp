#include "framework/archive/archive_batch.hpp"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "base/unobserved_errors.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/batch_intent.hpp"
#include "framework/archive/owed_retry.hpp"
#include "framework/archive/preference_file.hpp"

namespace vialto::nimbra {
namespace {

/// A save of an object archive that a batch writes.
struct ObjectSave {
    ArchiveLocation location;
    ObjectFile::Writer write;
};

/// A batch that has ended and not landed yet: what it took of each member as it ended.
struct JointBatch {
    struct File {
        std::shared_ptr<PreferenceFile> file;
        std::uint64_t change = 0;  ///< The batch's own change of the file: see `PreferenceFile::Change`.
    };

    bool Holds(const Path& member) const {
        return std::ranges::any_of(files, [&](const File& held) { return held.file->Location().file == member; }) ||
               std::ranges::any_of(objects, [&](const ObjectSave& save) { return save.location.file == member; });
    }

    Path dataFolder;
    std::vector<File> files;
    std::vector<ObjectSave> objects;
    bool failed = false;  ///< A write of it failed: it is owed, and written again until it lands.
};

/// The batch that is open on the main thread.
struct OpenBatch {
    int depth = 0;
    std::vector<std::shared_ptr<PreferenceFile>> files;
    std::vector<ObjectSave> objects;
    std::optional<TaskSource<>> landing;
};

/// What the archives' thread keeps between writes, and the launch's completion before them.
struct Pending {
    std::mutex mutex;
    /// In the order they ended; each is written with all those before it that are still here.
    std::deque<std::shared_ptr<JointBatch>> unlanded;
    /// An intent that is on the disk although not every file has been moved: it is finished before anything else.
    Path intent;
    std::vector<Move> unfinished;
    /// Whether the intent's name is on the disk for sure, so that the files may be moved.
    bool intentSynced = true;
    /// An intent that the launch could not read, and so did not complete: the archives were read without it. It is set
    /// aside before anything is written, and never completed behind their back.
    bool intentUnread = false;
};

OpenBatch& Open() {
    static Immortal<OpenBatch> batch;
    return *batch;
}

Pending& State() {
    static Immortal<Pending> state;
    return *state;
}

/// The data folder holds a folder for each kind of archive.
Path DataFolderOf(const Path& file) {
    return file.parent_path().parent_path();
}

Path IntentIn(const Path& dataFolder) {
    return dataFolder / "Preferences" / "batch.intent";
}

bool Contains(const std::vector<std::shared_ptr<PreferenceFile>>& files, const PreferenceFile* file) {
    return std::ranges::any_of(files, [&](const auto& member) { return member.get() == file; });
}

bool Names(const std::vector<Move>& moves, const Path& file) {
    return std::ranges::any_of(moves, [&](const Move& move) { return move.file == file; });
}

}  // namespace

/// On the archives' thread, under the lock of `Pending`: writes batches that have not landed and changes made outside
/// any, each batch whole and in the order they ended.
class JointWrite {
public:
    /// What one write brings to the disk: the first `batches` of those that have not landed, and each preference
    /// file's changes up to a number.
    struct Plan {
        std::size_t batches = 0;
        std::vector<JointBatch::File> files;
        std::vector<ObjectSave> objects;  ///< The newest save of each file.
    };

    /// Forgets what belongs to another data folder: an earlier launch in this process, which is over.
    static void Forget(Pending& state, const Path& dataFolder);
    /// Moves the files of the unfinished intent into place. Throws if it can't, and the intent stays known.
    static void FinishUnfinished(Pending& state);
    /// Sets aside the intent that the launch could not read. Throws `FileError` if it can't, and it stays known.
    static void SetAsideUnread(Pending& state);
    /// Completes the unfinished intent if it names `file`, which is about to be written or removed outside a batch:
    /// were it completed later, it would bring the older value back. Throws `FileError` if it can't be yet; one that is
    /// refused is set aside, and no longer stands in the way.
    static void FinishNaming(Pending& state, const Path& file);
    /// How many batches, from the first that has not landed, a write must take to include the last one that `wanted`
    /// picks.
    static std::size_t BatchesThrough(const Pending& state, const std::function<bool(const JointBatch&)>& wanted);
    static Plan PlanFor(const Pending& state, std::size_t batches);
    static void Include(Plan& plan, const std::shared_ptr<PreferenceFile>& file, std::uint64_t change);
    /// Writes the plan, and lands it; the batches that it takes are gone from `Pending`. Throws a `ReportedError` on a
    /// fault of the disk, and the batches are owed.
    static void Carry(Pending& state, Plan plan);

    static void WritePlain(const std::shared_ptr<PreferenceFile>& file);
    static bool Retry(const std::shared_ptr<PreferenceFile>& file);
    static bool RetryObject(const Path& dataFolder, const Path& file);
    static void RunBatch(const std::shared_ptr<JointBatch>& batch);

private:
    /// Writes several files as one. Once the intent is on the disk the plan has landed, even if moving the files
    /// into place fails: they are moved by the next write, or the next launch.
    static void WriteTogether(Pending& state, Plan& plan);
    /// Leaves a save that can't be encoded out of the plan and of every batch that has not landed.
    static void LeaveOut(Pending& state, Plan& plan, const Path& file, const std::string& reason);
    /// Notes, for each file of the plan, whether it is still owed.
    static void Settle(const Pending& state, const Plan& plan, const std::string& reason);
};

void JointWrite::Forget(Pending& state, const Path& dataFolder) {
    std::erase_if(state.unlanded, [&](const auto& batch) { return batch->dataFolder != dataFolder; });
    if (DataFolderOf(state.intent) != dataFolder) {
        state.unfinished.clear();
        state.intentUnread = false;
    }
}

void JointWrite::SetAsideUnread(Pending& state) {
    if (!state.intentUnread) return;
    if (Files::System().Examine(state.intent)) SetAside(state.intent);
    state.intentUnread = false;
    Log::Error(
        fmt::format("{} could not be read at launch, and is set aside as {}.damaged: the archives keep what "
                    "they held before the changes that it names",
                    state.intent.filename().string(), state.intent.filename().string()));
}

void JointWrite::FinishUnfinished(Pending& state) {
    SetAsideUnread(state);
    if (state.unfinished.empty()) return;
    if (!state.intentSynced) {
        // The intent must outlast a power loss before any file moves, or a half-moved batch would be all that is left.
        Files::System().Sync(state.intent.parent_path());
        state.intentSynced = true;
    }
    try {
        Finish(state.intent, state.unfinished);
    } catch (const IntentRefused&) {
        state.unfinished.clear();  // It has been set aside, and no longer stands in the way.
        throw;
    }
    state.unfinished.clear();
    if (ArchiveIo::IsOwed(state.intent)) {
        ArchiveIo::Paid(state.intent);
        Log::Error("The changes that were being written to archives together are completed, as they were owed");
    }
}

void JointWrite::FinishNaming(Pending& state, const Path& file) {
    SetAsideUnread(state);  // It may name any file.
    if (!Names(state.unfinished, file)) return;
    try {
        FinishUnfinished(state);
    } catch (const IntentRefused& error) {
        Log::Error(
            fmt::format("The changes that were being written to archives together can't be completed, and the "
                        "archives keep what they held before: {}",
                        error.what()));
    }
}

std::size_t JointWrite::BatchesThrough(const Pending& state, const std::function<bool(const JointBatch&)>& wanted) {
    for (std::size_t count = state.unlanded.size(); count > 0; --count) {
        if (wanted(*state.unlanded[count - 1])) return count;
    }
    return 0;
}

void JointWrite::Include(Plan& plan, const std::shared_ptr<PreferenceFile>& file, std::uint64_t change) {
    const auto found = std::ranges::find(plan.files, file, &JointBatch::File::file);
    if (found == plan.files.end()) {
        plan.files.push_back({file, change});
    } else {
        found->change = std::max(found->change, change);
    }
}

JointWrite::Plan JointWrite::PlanFor(const Pending& state, std::size_t batches) {
    Plan plan{.batches = batches};
    for (std::size_t index = 0; index < batches; ++index) {
        const JointBatch& batch = *state.unlanded[index];
        for (const auto& [file, change] : batch.files) Include(plan, file, change);
        for (const ObjectSave& save : batch.objects) {
            // A later batch's save of the same file is the newer value.
            std::erase_if(plan.objects, [&](const ObjectSave& own) { return own.location.file == save.location.file; });
            plan.objects.push_back(save);
        }
    }
    return plan;
}

void JointWrite::Carry(Pending& state, Plan plan) {
    if (plan.files.empty() && plan.objects.empty()) {
        state.unlanded.erase(state.unlanded.begin(),
                             state.unlanded.begin() + static_cast<std::ptrdiff_t>(plan.batches));
        return;
    }
    try {
        FinishUnfinished(state);
        if (plan.objects.empty() && plan.files.size() == 1) {
            // One file replaces itself whole, or changes in place if no batch is in it.
            plan.files.front().file->WriteAlone(plan.files.front().change, plan.batches == 0);
        } else {
            WriteTogether(state, plan);
        }
    } catch (const std::exception& error) {
        for (std::size_t index = 0; index < plan.batches; ++index) state.unlanded[index]->failed = true;
        Settle(state, plan, error.what());
        throw ReportedError(fmt::format("The changes were not written: {}", error.what()));
    }
    state.unlanded.erase(state.unlanded.begin(), state.unlanded.begin() + static_cast<std::ptrdiff_t>(plan.batches));
    Settle(state, plan, {});
}

void JointWrite::LeaveOut(Pending& state, Plan& plan, const Path& file, const std::string& reason) {
    Log::Error(fmt::format("Archive {} is left out of the changes that are written together, and is not written: {}",
                           file.filename().string(), reason));
    std::erase_if(plan.objects, [&](const ObjectSave& save) { return save.location.file == file; });
    for (const auto& batch : state.unlanded) {
        std::erase_if(batch->objects, [&](const ObjectSave& save) { return save.location.file == file; });
    }
    ArchiveIo::Forgive(file);
    try {
        Files::System().Remove(Move{file, {}}.Draft());
    } catch (const FileError&) {  // NOLINT(bugprone-empty-catch): no intent names it, and the next write replaces it.
    }
}

void JointWrite::WriteTogether(Pending& state, Plan& plan) {
    FileSystem& disk = Files::System();
    std::vector<Move> moves;
    std::vector<PreferenceFile::Image> images;
    for (const auto& [file, change] : plan.files) {
        const Move move{file->Location().file, file->Location().backup};
        images.push_back(file->Through(change));
        disk.CreateFolders(move.file.parent_path());
        disk.Write(move.Draft(), images.back().image);
        disk.Sync(move.Draft());
        moves.push_back(move);
    }
    for (const ObjectSave& save : std::vector(plan.objects)) {
        const Move move{save.location.file, save.location.backup};
        disk.CreateFolders(move.file.parent_path());
        disk.Remove(move.Draft());
        try {
            save.write(move.Draft());
        } catch (const FileError&) {
            throw;  // The disk's fault: the batch is written again.
        } catch (...) {
            // The encoder's, which writing again would not mend: it must not keep the others from landing.
            LeaveOut(state, plan, move.file, MessageOf(std::current_exception()));
            continue;
        }
        if (!disk.Size(move.Draft())) continue;  // A custom encoding may be one that only reads.
        disk.Sync(move.Draft());
        moves.push_back(move);
    }
    if (moves.empty()) return;
    // The drafts' names too must outlast a power loss before the intent names them, or it would find them gone and
    // take them for moved.
    std::set<Path> folders;
    for (const Move& move : moves) folders.insert(move.file.parent_path());
    for (const Path& folder : folders) disk.Sync(folder);
    for (const auto& [file, change] : plan.files) file->SetDamagedFileAside();

    const Path dataFolder = DataFolderOf(moves.front().file);
    const Path intent = IntentIn(dataFolder);
    const Path staged = intent.string() + ".new";
    disk.CreateFolders(intent.parent_path());
    disk.Write(staged, Describe(moves, dataFolder));
    disk.Sync(staged);
    disk.Rename(staged, intent);
    // From here on the batch has happened: the intent is known until it is completed, by this run or the next launch.
    state.intent = intent;
    state.unfinished = moves;
    state.intentSynced = false;
    for (std::size_t index = 0; index < plan.files.size(); ++index) {
        plan.files[index].file->Land(plan.files[index].change, std::move(images[index].image));
    }
    try {
        FinishUnfinished(state);
    } catch (const FileError& error) {
        Log::Error(
            fmt::format("The changes that were being written to archives together are not completed yet: {}; "
                        "the next write completes them",
                        error.what()));
        ArchiveIo::Owe(intent, [dataFolder] {
            Pending& state = State();
            const std::scoped_lock lock(state.mutex);
            Forget(state, dataFolder);
            FinishUnfinished(state);
            return true;
        });
        RetryOwedWhileRunning();
        return;
    }
    for (const auto& [file, change] : plan.files) file->_fileMatchesImage = true;
}

void JointWrite::Settle(const Pending& state, const Plan& plan, const std::string& reason) {
    const auto owedIn = [&](const Path& file) {
        return std::ranges::any_of(state.unlanded,
                                   [&](const auto& batch) { return batch->failed && batch->Holds(file); });
    };
    for (const auto& [file, change] : plan.files) {
        file->SetOwed(file->HasFailedPlain() || owedIn(file->Location().file), reason);
    }
    for (const ObjectSave& save : plan.objects) {
        const Path& file = save.location.file;
        const bool wasOwed = ArchiveIo::IsOwed(file);
        if (owedIn(file)) {
            // Owed by a save outside the batch, it is now the batch that writes the file, with its newer value.
            const auto retry = [dataFolder = DataFolderOf(file), file] { return RetryObject(dataFolder, file); };
            if (wasOwed) {
                ArchiveIo::Owe(file, retry);
                continue;
            }
            Log::Error(
                fmt::format("Archive {} was not written: {}; its value is kept, and it is written again "
                            "until it lands",
                            file.filename().string(), reason));
            // So that it is tried again even in a batch of saves alone, and its file counts as busy while a retry
            // waits to write it.
            ArchiveIo::Owe(file, retry);
            RetryOwedWhileRunning();
        } else if (wasOwed) {
            ArchiveIo::Paid(file);
            Log::Error(fmt::format("Archive {} has been written, as it was owed", file.filename().string()));
        }
    }
}

void JointWrite::WritePlain(const std::shared_ptr<PreferenceFile>& file) {
    Pending& state = State();
    const std::scoped_lock lock(state.mutex);
    Forget(state, DataFolderOf(file->Location().file));
    const std::uint64_t latest = file->TakePlain();
    // Every batch whose change of the file came before these goes first, whole.
    const std::size_t batches = BatchesThrough(state, [&](const JointBatch& batch) {
        return std::ranges::any_of(batch.files,
                                   [&](const auto& held) { return held.file == file && held.change < latest; });
    });
    if (latest == 0 && batches == 0 && file->_fileMatchesImage) return;
    Plan plan = PlanFor(state, batches);
    Include(plan, file, latest);
    Carry(state, std::move(plan));
}

bool JointWrite::Retry(const std::shared_ptr<PreferenceFile>& file) {
    try {
        Pending& state = State();
        const std::scoped_lock lock(state.mutex);
        Forget(state, DataFolderOf(file->Location().file));
        const std::uint64_t latest = file->TakePlain();
        const std::size_t batches = BatchesThrough(state, [&](const JointBatch& batch) {
            return std::ranges::any_of(batch.files, [&](const auto& held) {
                return held.file == file && (batch.failed || held.change < latest);
            });
        });
        if (latest == 0 && batches == 0 && file->_fileMatchesImage) {
            file->SetOwed(false, {});
            return true;
        }
        Plan plan = PlanFor(state, batches);
        if (latest > 0 || batches == 0) Include(plan, file, latest);
        Carry(state, std::move(plan));
    } catch (const ReportedError&) {
        return false;
    }
    return !file->IsOwed();
}

bool JointWrite::RetryObject(const Path& dataFolder, const Path& file) {
    Pending& state = State();
    const std::scoped_lock lock(state.mutex);
    Forget(state, dataFolder);
    const std::size_t batches =
        BatchesThrough(state, [&](const JointBatch& batch) { return batch.failed && batch.Holds(file); });
    if (batches == 0) return true;
    try {
        Carry(state, PlanFor(state, batches));
    } catch (const ReportedError&) {
        return false;
    }
    return true;
}

void JointWrite::RunBatch(const std::shared_ptr<JointBatch>& batch) {
    Pending& state = State();
    const std::scoped_lock lock(state.mutex);
    Forget(state, batch->dataFolder);
    const std::size_t batches =
        BatchesThrough(state, [&](const JointBatch& unlanded) { return &unlanded == batch.get(); });
    // None: a write that had to take it, being later, has landed it already.
    if (batches > 0) Carry(state, PlanFor(state, batches));
}

ArchiveBatch::ArchiveBatch() {
    RuntimeChecker::CheckMainThread();
    ++Open().depth;
}

ArchiveBatch::~ArchiveBatch() {
    OpenBatch& open = Open();
    if (--open.depth > 0) return;
    auto files = std::exchange(open.files, {});
    auto objects = std::exchange(open.objects, {});
    const auto landing = std::exchange(open.landing, std::nullopt);
    if (files.empty() && objects.empty()) {
        if (landing) landing->SetResult();
        return;
    }

    const auto batch = std::make_shared<JointBatch>();
    batch->dataFolder = DataFolderOf(files.empty() ? objects.front().location.file : files.front()->Location().file);
    for (const auto& file : files) {
        const std::scoped_lock lock(file->_mutex);
        const std::uint64_t change = ++file->_lastNumber;
        file->_changes.push_back({change, std::exchange(file->_held, {}), true, true});
        batch->files.push_back({file, change});
    }
    batch->objects = std::move(objects);
    {
        Pending& state = State();
        const std::scoped_lock lock(state.mutex);
        state.unlanded.push_back(batch);
    }
    // Every member counts as busy, so that nothing reads or removes one of them half-way through the batch.
    std::vector<Path> members{IntentIn(batch->dataFolder)};
    for (const auto& file : files) members.push_back(file->Location().file);
    for (const ObjectSave& save : batch->objects) members.push_back(save.location.file);
    const Task<> written = ArchiveIo::Run(std::move(members), [batch] { JointWrite::RunBatch(batch); });
    for (const auto& file : files) file->_lastBatch = written;
    if (landing) {
        written.OnCompleted([written, landing = *landing] {
            if (written.IsFaulted()) {
                landing.SetException(written.Error());
            } else {
                landing.SetResult();
            }
        });
    }
}

bool ArchiveBatch::IsOpen() {
    return Open().depth > 0;
}

Task<> ArchiveBatch::Landing() {
    OpenBatch& open = Open();
    if (!open.landing) open.landing.emplace();
    return open.landing->GetTask();
}

void ArchiveBatch::Hold(const std::shared_ptr<PreferenceFile>& file) {
    if (!Contains(Open().files, file.get())) Open().files.push_back(file);
}

Task<> ArchiveBatch::Hold(ArchiveLocation location, ObjectFile::Writer write) {
    Open().objects.push_back({std::move(location), std::move(write)});
    return Landing();
}

void ArchiveBatch::WritePlain(const std::shared_ptr<PreferenceFile>& file) {
    JointWrite::WritePlain(file);
}

bool ArchiveBatch::Retry(const std::shared_ptr<PreferenceFile>& file) {
    return JointWrite::Retry(file);
}

bool ArchiveBatch::SaveWithBatches(const ArchiveLocation& location, const ObjectFile::Writer& write) {
    Pending& state = State();
    const std::scoped_lock lock(state.mutex);
    JointWrite::Forget(state, DataFolderOf(location.file));
    const std::size_t batches =
        JointWrite::BatchesThrough(state, [&](const JointBatch& batch) { return batch.Holds(location.file); });
    if (batches == 0) {
        JointWrite::FinishNaming(state, location.file);
        return false;
    }
    // The newer value takes the place of the batch's, which then lands whole with it.
    auto& objects = state.unlanded[batches - 1]->objects;
    std::erase_if(objects, [&](const ObjectSave& save) { return save.location.file == location.file; });
    objects.push_back({location, write});
    JointWrite::Carry(state, JointWrite::PlanFor(state, batches));
    return true;
}

void ArchiveBatch::FinishNaming(const Path& file) {
    Pending& state = State();
    const std::scoped_lock lock(state.mutex);
    JointWrite::Forget(state, DataFolderOf(file));
    JointWrite::FinishNaming(state, file);
}

void ArchiveBatch::ClearWithBatches(const ArchiveLocation& location) {
    Pending& state = State();
    const std::scoped_lock lock(state.mutex);
    JointWrite::Forget(state, DataFolderOf(location.file));
    JointWrite::FinishNaming(state, location.file);
    const std::size_t batches =
        JointWrite::BatchesThrough(state, [&](const JointBatch& batch) { return batch.Holds(location.file); });
    bool refused = false;
    if (batches > 0) {
        try {
            // Whole and first, so that the removal never lands before a batch that came before it.
            JointWrite::Carry(state, JointWrite::PlanFor(state, batches));
        } catch (const ReportedError&) {
            // They can't land now: they no longer bring the older value back, and the rest of them is still owed.
            for (const auto& batch : state.unlanded) {
                std::erase_if(batch->objects,
                              [&](const ObjectSave& save) { return save.location.file == location.file; });
            }
            refused = true;
        }
    }
    ObjectFile::Remove(location);
    // Only once it is removed: until then, it is the removal that is owed.
    if (refused) ArchiveIo::Forgive(location.file);
}

bool ArchiveBatch::Holds(const Path& file) {
    Pending& state = State();
    const std::scoped_lock lock(state.mutex);
    return (state.intentUnread && DataFolderOf(state.intent) == DataFolderOf(file)) || Names(state.unfinished, file) ||
           std::ranges::any_of(state.unlanded, [&](const auto& batch) { return batch->Holds(file); });
}

void ArchiveBatch::CompleteInterrupted() {
    RuntimeChecker::CheckMainThread();
    CompleteInterrupted(ArchiveLocation::RootDir(ArchiveKind::Preference).parent_path());
}

void ArchiveBatch::CompleteInterrupted(const Path& dataFolder) {
    const Path intent = IntentIn(dataFolder);
    ArchiveIo::WaitFor(intent);
    Pending& state = State();
    const std::scoped_lock lock(state.mutex);
    std::optional<std::vector<Move>> moves;
    // Those of an intent that could not be read stay, for it may name any.
    std::optional<std::set<Path>> kept = std::set<Path>{};
    try {
        // Archives have been read without it: it is set aside, and a later read of it completes nothing.
        if (state.intentUnread && state.intent == intent) JointWrite::SetAsideUnread(state);
        moves = ReadIntent(intent, dataFolder);
        if (moves) {
            Finish(intent, *moves);
            if (state.intent == intent) state.unfinished.clear();
            Log::Warning(fmt::format("The changes that were being written to {} archives together are completed",
                                     moves->size()));
        }
    } catch (const IntentRefused& error) {
        if (state.intent == intent) state.unfinished.clear();
        Log::Error(
            fmt::format("The changes that were being written to archives together can't be completed, and the "
                        "archives keep what they held before: {}",
                        error.what()));
    } catch (const FileError& error) {
        if (moves) {
            // Whatever is written next finishes it first.
            for (const Move& move : *moves) kept->insert(move.Draft());
            state.intent = intent;
            state.unfinished = std::move(*moves);
            state.intentUnread = false;
        } else {
            kept.reset();  // Its drafts stay, and it too, set aside before anything is written.
            state.intent = intent;
            state.unfinished.clear();
            state.intentUnread = true;
        }
        Log::Error(fmt::format("The changes that were being written to archives together are not completed yet: {}",
                               error.what()));
    }
    TidyLeftovers(dataFolder, kept);
}

bool ArchiveBatch::ReadUnfinished(const Path& file, const std::function<void(const Path&)>& read) {
    Pending& state = State();
    const std::scoped_lock lock(state.mutex);
    const auto move = std::ranges::find(state.unfinished, file, &Move::file);
    if (move == state.unfinished.end() || !Files::System().Size(move->Draft())) return false;
    read(move->Draft());
    return true;
}

void ArchiveBatch::Forgive(const Path& file) {
    Pending& state = State();
    const std::scoped_lock lock(state.mutex);
    for (const auto& batch : state.unlanded) {
        std::erase_if(batch->files, [&](const auto& held) { return held.file->Location().file == file; });
        std::erase_if(batch->objects, [&](const ObjectSave& save) { return save.location.file == file; });
    }
    std::erase_if(state.unlanded, [](const auto& batch) { return batch->files.empty() && batch->objects.empty(); });
    const auto erased = std::erase_if(state.unfinished, [&](const Move& move) { return move.file == file; });
    if (erased == 0) return;
    try {
        // So that the intent, which still names the file, does not bring its draft back.
        Files::System().Remove(Move{file, {}}.Draft());
    } catch (const FileError& error) {
        Log::Error(error.what());
    }
}

}  // namespace vialto::nimbra
