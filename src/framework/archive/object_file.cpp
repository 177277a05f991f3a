#include "framework/archive/object_file.hpp"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "framework/archive/archive_batch.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/batch_writer.hpp"
#include "framework/archive/owed_retry.hpp"

namespace vialto::nimbra {
namespace {

/// Notes in `reported` whether the reader has logged damage.
bool YieldsValue(const ObjectFile::Reader& read, const Path& file, bool& reported) {
    try {
        return Files::Exists(file) && read(file);
    } catch (const ReportedDamage&) {
        reported = true;
        return false;
    } catch (...) {
        return false;  // Each encoding says for itself what is worth logging.
    }
}

void Write2Disk(const ArchiveLocation& location, const ObjectFile::Writer& write) {
    FileSystem& files = Files::System();
    const Path folder = location.file.parent_path();
    const Path draft = location.file.string() + ".new";
    files.CreateFolders(folder);
    files.Remove(draft);
    write(draft);
    if (!Files::Exists(draft)) return;  // A custom encoding may be one that only reads.
    files.Sync(draft);
    files.Rename(draft, location.file);
    files.Sync(folder);
    try {
        files.Remove(location.backup);
    } catch (const FileError& error) {
        // The value has landed: a backup is read only while the file yields none, and the next load removes it.
        Log::Error(error.what());
    }
}

/// Makes the names in the file's folder last, if there is one.
void SyncFolderOf(const Path& file) {
    if (Files::System().Examine(file.parent_path())) Files::System().Sync(file.parent_path());
}

}  // namespace

/// The value of a file's latest save or clear. The writes that carry it own it, so it lives exactly as long as one of
/// them may still bring the disk to it: queued, held by a batch that has not landed, or owed.
struct ObjectFile::Latest {
    Recall recall;
};

namespace {

/// By the file's main path, whichever object of it saved.
struct LatestValues {
    std::mutex mutex;
    std::map<Path, std::weak_ptr<const void>> byFile;
};

LatestValues& Latests() {
    static Immortal<LatestValues> latest;
    return *latest;
}

}  // namespace

/// The newest change that no job has taken yet, and the job that will take it.
struct ObjectFile::QueuedChange {
    std::function<void()> Exchange(std::function<void()> next) {
        const std::scoped_lock lock(mutex);
        return std::exchange(change, std::move(next));
    }

    std::mutex mutex;
    std::function<void()> change;
    /// Main thread. Every save that the change stands for ends with this job, and fails with it.
    Task<> job;
};

ObjectFile::ObjectFile(ArchiveLocation location)
    : _location(std::move(location)), _queued(std::make_shared<QueuedChange>()) {}

void ObjectFile::Remove(const ArchiveLocation& location) {
    RemoveFiles(location);
    // Also where nothing was left to remove: an earlier removal may be waiting for its sync.
    SyncFolderOf(location.file);
}

bool ObjectFile::RemoveFiles(const ArchiveLocation& location) {
    bool removed = false;
    // The backup goes first, so that being cut short here doesn't bring an older value back.
    for (const Path& file : {location.backup, location.file}) {
        if (!Files::System().Examine(file)) continue;
        Files::System().Remove(file);
        removed = true;
    }
    return removed;
}

void ObjectFile::Load(const Reader& read) const {
    bool reported = false;
    const std::string name = _location.file.filename().string();
    try {
        // The value that a batch is still to move into place, as the others of that batch hold theirs.
        bool yielded = false;
        const auto readDraft = [&](const Path& draft) { yielded = YieldsValue(read, draft, reported); };
        if (ArchiveBatch::ReadUnfinished(_location.file, readDraft) && yielded) return;
        if (YieldsValue(read, _location.file, reported)) {
            Files::System().Remove(_location.backup);
        } else if (YieldsValue(read, _location.backup, reported)) {
            if (reported) Log::Warning(fmt::format("Archive {} was restored from its backup", name));
            Files::System().Rename(_location.backup, _location.file);
        } else if (reported) {
            Log::Error(fmt::format("Archive {} starts empty", name));
        }
    } catch (const FileError& error) {
        Log::Error(error.what());  // Only the tidying failed: the value has been read.
    }
}

std::shared_ptr<const ObjectFile::Latest> ObjectFile::Remember(Recall recall) const {
    auto latest = std::make_shared<const Latest>(Latest{std::move(recall)});
    LatestValues& values = Latests();
    const std::scoped_lock lock(values.mutex);
    values.byFile[_location.file] = latest;
    return latest;
}

std::optional<std::any> ObjectFile::Unwritten() const {
    std::shared_ptr<const Latest> latest;
    {
        LatestValues& values = Latests();
        const std::scoped_lock lock(values.mutex);
        const auto found = values.byFile.find(_location.file);
        if (found == values.byFile.end()) return std::nullopt;
        latest = std::static_pointer_cast<const Latest>(found->second.lock());
        if (!latest) {
            values.byFile.erase(found);
            return std::nullopt;
        }
    }
    return latest->recall ? latest->recall() : std::any();
}

void ObjectFile::ForgetUnwritten(const Path& file) {
    LatestValues& values = Latests();
    const std::scoped_lock lock(values.mutex);
    values.byFile.erase(file);
}

Task<> ObjectFile::Save(Snapshot snapshot) {
    // Every copy of the write keeps the value known, wherever the batches and debts take it.
    Writer write = [write = std::move(snapshot.write),
                    latest = Remember(std::move(snapshot.recall))](const Path& file) { write(file); };
    if (ArchiveBatch::IsOpen()) return ArchiveBatch::Hold(_location, std::move(write));
    // A batch that failed no longer brings an older value back: this save writes the newer one.
    return Queue([location = _location, write = std::move(write)] {
        // A batch that holds the file and has not landed takes this value in place of its own, and lands whole.
        try {
            if (BatchWriter::SaveWithBatches(location, write)) return;
        } catch (const FileError&) {  // NOLINT(bugprone-empty-catch): an intent to complete first; tried again below.
        }
        // One that fails is owed like a preference file, or a first launch on a disk that takes no writes for a while
        // would never store it. An intent that names the file is completed first, or it would bring an older value
        // back over this one.
        WriteOrOwe(location.file, location.file.filename().string(), [location, write] {
            BatchWriter::CheckObjectWritable(location.file);
            Write2Disk(location, write);
        });
    });
}

void ObjectFile::Clear() {
    if (ArchiveIo::IsBusy(_location.file) || BatchWriter::Holds(_location.file)) {
        // After the batches that hold the file, so that none brings an older value back, nor a write that is owed.
        Queue([location = _location, after = BatchWriter::LatestOrdinal(), latest = Remember(nullptr)] {
            // What an earlier save owes is older than the removal, which takes its place and is owed in turn.
            ArchiveIo::Forgive(location.file);
            WriteOrOwe(location.file, location.file.filename().string(),
                       [location, after, keep = latest] { BatchWriter::ClearWithBatches(location, after); });
        });
    } else {
        const bool removed = RemoveFiles(_location);
        // Only once it is removed: a removal that fails leaves the file, and what an earlier save owes it, as they
        // were, and an archive of it opened again goes on from that save.
        ForgetUnwritten(_location.file);
        const bool wasOwed = ArchiveIo::IsOwed(_location.file);
        ArchiveIo::Forgive(_location.file);
        // Until their folder is synced a power loss may bring the value back: the removal is owed until it lasts, as
        // is an earlier one whose sync failed.
        if (!removed && !wasOwed) return;
        Queue([location = _location] {
            WriteOrOwe(location.file, location.file.filename().string(), [location] { SyncFolderOf(location.file); });
        });
    }
}

Task<> ObjectFile::Queue(std::function<void()> change) {
    // A change that no job has taken yet is replaced, and the job queued for it writes the newest one.
    if (_queued->Exchange(std::move(change))) return _queued->job;
    return _queued->job = ArchiveIo::Run(_location.file, [queued = _queued] {
               if (const auto newest = queued->Exchange(nullptr)) newest();
           });
}

}  // namespace vialto::nimbra
