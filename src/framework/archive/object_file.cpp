#include "framework/archive/object_file.hpp"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include <fmt/format.h>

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
    files.Remove(location.backup);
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
    // The backup goes first, so that being cut short here doesn't bring an older value back.
    Files::System().Remove(location.backup);
    Files::System().Remove(location.file);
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

Task<> ObjectFile::Save(Writer write) {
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
        Queue([location = _location, after = BatchWriter::LatestOrdinal()] {
            // What an earlier save owes is older than the removal, which takes its place and is owed in turn.
            ArchiveIo::Forgive(location.file);
            WriteOrOwe(location.file, location.file.filename().string(),
                       [location, after] { BatchWriter::ClearWithBatches(location, after); });
        });
    } else {
        Remove(_location);
        // Only once it is removed: a removal that fails leaves the file, and what an earlier save owes it, as they
        // were.
        ArchiveIo::Forgive(_location.file);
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
