#include "framework/archive/archive_batch.hpp"

#include <algorithm>
#include <exception>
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

/// The batch that is open on the main thread.
struct OpenBatch {
    int depth = 0;
    std::vector<std::shared_ptr<PreferenceFile>> files;
    std::vector<ObjectSave> objects;
    std::optional<TaskSource<>> landing;
};

/// What the archives' thread keeps between batches, and the launch's completion before them.
struct Pending {
    std::mutex mutex;
    /// The files of a batch that failed, written again together until they land.
    std::vector<std::shared_ptr<PreferenceFile>> owed;
    /// The saves of object archives in such a batch, unless a later save has replaced them.
    std::vector<ObjectSave> owedObjects;
    /// An intent that is on the disk although not every file has been moved: it is finished before anything else.
    Path intent;
    std::vector<Move> unfinished;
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

/// Under the lock, on the archives' thread.
void FinishUnfinished(Pending& state) {
    if (state.unfinished.empty()) return;
    try {
        Finish(state.intent, state.unfinished);
    } catch (const IntentRefused&) {
        state.unfinished.clear();  // It has been set aside, and no longer stands in the way.
        throw;
    }
    state.unfinished.clear();
}

bool Contains(const std::vector<std::shared_ptr<PreferenceFile>>& files, const PreferenceFile* file) {
    return std::ranges::any_of(files, [&](const auto& member) { return member.get() == file; });
}

/// Whether a save of an object archive waits to be written again with the batch that it failed with.
bool IsOwedSave(const Path& file) {
    Pending& state = State();
    const std::scoped_lock lock(state.mutex);
    return std::ranges::any_of(state.owedObjects, [&](const ObjectSave& save) { return save.location.file == file; });
}

}  // namespace

/// On the archives' thread: writes the files as one, with those still owed from a batch that failed.
class JointWrite {
public:
    /// For files of `dataFolder`, or, if there are none, for those still owed there.
    static void Run(const Path& dataFolder, std::vector<std::shared_ptr<PreferenceFile>> files,
                    std::vector<ObjectSave> objects);

private:
    static void WriteAll(Pending& state, const std::vector<std::shared_ptr<PreferenceFile>>& files,
                         const std::vector<ObjectSave>& objects);
};

void JointWrite::Run(const Path& dataFolder, std::vector<std::shared_ptr<PreferenceFile>> files,
                     std::vector<ObjectSave> objects) {
    Pending& state = State();
    const std::scoped_lock lock(state.mutex);
    // Those of another data folder belong to an earlier launch in this process, which is over.
    std::erase_if(state.owed, [&](const auto& file) { return DataFolderOf(file->Location().file) != dataFolder; });
    std::erase_if(state.owedObjects, [&](const auto& save) { return DataFolderOf(save.location.file) != dataFolder; });
    if (!state.unfinished.empty() && DataFolderOf(state.intent) != dataFolder) state.unfinished.clear();
    for (const auto& file : state.owed) {
        if (!Contains(files, file.get())) files.push_back(file);
    }
    for (const ObjectSave& save : state.owedObjects) {
        const bool newer =
            std::ranges::any_of(objects, [&](const auto& own) { return own.location.file == save.location.file; });
        if (!newer) objects.push_back(save);
    }
    if (files.empty() && objects.empty()) return;
    for (const auto& file : files) file->TakeForBatch();
    try {
        WriteAll(state, files, objects);
    } catch (const std::exception& error) {
        state.owed = files;
        state.owedObjects = objects;
        // A save of an object archive is owed too, so that it is tried again even in a batch of saves alone, and its
        // file counts as busy while a retry waits to write it.
        for (const ObjectSave& save : objects) {
            if (!ArchiveIo::IsOwed(save.location.file)) {
                Log::Error(
                    fmt::format("Archive {} was not written: {}; its value is kept, and it is written again "
                                "until it lands",
                                save.location.file.filename().string(), error.what()));
            }
            ArchiveIo::Owe(save.location.file, [dataFolder, file = save.location.file] {
                if (IsOwedSave(file)) JointWrite::Run(dataFolder, {}, {});
                return !IsOwedSave(file);
            });
        }
        RetryOwedWhileRunning();
        std::optional<ReportedError> reported;
        for (const auto& file : files) {
            try {
                file->Owe(error);
            } catch (const ReportedError& owed) {
                if (!reported) reported = owed;
            }
        }
        throw reported.value_or(ReportedError(fmt::format("The batch was not written: {}", error.what())));
    }
    state.owed.clear();
    state.owedObjects.clear();
    for (const auto& file : files) file->Paid();
    for (const ObjectSave& save : objects) {
        if (!ArchiveIo::IsOwed(save.location.file)) continue;
        ArchiveIo::Paid(save.location.file);
        Log::Error(fmt::format("Archive {} has been written, as it was owed", save.location.file.filename().string()));
    }
}

void JointWrite::WriteAll(Pending& state, const std::vector<std::shared_ptr<PreferenceFile>>& files,
                          const std::vector<ObjectSave>& objects) {
    FinishUnfinished(state);
    if (files.size() == 1 && objects.empty()) return files.front()->WriteWhole();  // One file replaces itself whole.

    FileSystem& disk = Files::System();
    std::vector<Move> moves;
    for (const auto& file : files) {
        const Move move{file->Location().file, file->Location().backup};
        disk.CreateFolders(move.file.parent_path());
        disk.Write(move.Draft(), file->_image);
        disk.Sync(move.Draft());
        moves.push_back(move);
    }
    for (const auto& [location, write] : objects) {
        const Move move{location.file, location.backup};
        disk.CreateFolders(move.file.parent_path());
        disk.Remove(move.Draft());
        write(move.Draft());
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
    for (const auto& file : files) file->SetDamagedFileAside();

    // From here on the batch has happened: a launch that finds the intent completes it.
    const Path dataFolder = DataFolderOf(moves.front().file);
    const Path intent = IntentIn(dataFolder);
    Files::WriteAtomically(intent, Describe(moves, dataFolder));
    state.intent = intent;
    state.unfinished = moves;
    FinishUnfinished(state);
    for (const auto& file : files) file->_fileMatchesImage = true;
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

    for (const auto& file : files) {
        const std::scoped_lock lock(file->_mutex);
        PreferenceFile::Batch held = std::exchange(file->_held, {});
        if (held.image) {
            file->_pending = std::move(held);
        } else {
            for (DataAction& action : held.actions) file->_pending.Add(std::move(action));
        }
        file->_inBatch = true;
    }
    const Path dataFolder =
        DataFolderOf(files.empty() ? objects.front().location.file : files.front()->Location().file);
    // Every member counts as busy, so that nothing reads or removes one of them half-way through the batch.
    std::vector<Path> members{IntentIn(dataFolder)};
    for (const auto& file : files) members.push_back(file->Location().file);
    for (const ObjectSave& save : objects) members.push_back(save.location.file);
    const Task<> written = ArchiveIo::Run(std::move(members), [dataFolder, files, objects = std::move(objects)] {
        JointWrite::Run(dataFolder, files, objects);
    });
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

bool ArchiveBatch::IsJoined(const PreferenceFile& file) {
    Pending& state = State();
    const std::scoped_lock lock(state.mutex);
    const bool unfinishedHere =
        !state.unfinished.empty() && IntentIn(DataFolderOf(file.Location().file)) == state.intent;
    return unfinishedHere || Contains(state.owed, &file);
}

bool ArchiveBatch::Retry(const std::shared_ptr<PreferenceFile>& file) {
    try {
        if (IsJoined(*file)) {
            JointWrite::Run(DataFolderOf(file->Location().file), {file}, {});
        } else {
            file->Sync();
        }
    } catch (const ReportedError&) {
        return false;
    }
    return !file->IsOwed();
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
        } else {
            kept.reset();  // The files stay as they are until a launch can read it.
        }
        Log::Error(fmt::format("The changes that were being written to archives together are not completed yet: {}",
                               error.what()));
    }
    TidyLeftovers(dataFolder, kept);
}

std::optional<Path> ArchiveBatch::UnfinishedDraft(const Path& file) {
    Pending& state = State();
    const std::scoped_lock lock(state.mutex);
    const auto move = std::ranges::find(state.unfinished, file, &Move::file);
    if (move == state.unfinished.end() || !Files::System().Size(move->Draft())) return std::nullopt;
    return move->Draft();
}

void ArchiveBatch::Forgive(const Path& file) {
    Pending& state = State();
    const std::scoped_lock lock(state.mutex);
    std::erase_if(state.owed, [&](const auto& owed) { return owed->Location().file == file; });
    if (std::erase_if(state.owedObjects, [&](const auto& save) { return save.location.file == file; }) > 0) {
        ArchiveIo::Forgive(file);
    }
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
