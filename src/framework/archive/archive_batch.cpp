/*
 * Collects changes on the main thread and hands them over as one unit. Constructor and destructor
 * move a nesting depth; while a batch is open, Hold gathers preference files and object saves in
 * one shared record. The destructor that brings the depth to zero empties that record, gives its
 * contents to BatchWriter and passes the result on to whoever asked for Landing.
 */
#include "framework/archive/archive_batch.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/unobserved_errors.hpp"
#include "framework/archive/batch_planner.hpp"
#include "framework/archive/batch_writer.hpp"
#include "framework/archive/preference_file.hpp"

namespace vialto::nimbra {
namespace {

/// The batch that is open on the main thread.
struct OpenBatch {
    int depth = 0;
    std::vector<std::shared_ptr<PreferenceFile>> files;
    std::vector<ObjectSave> objects;
    // Made only when someone asks for the landing, and shared by all who ask during the same
    // batch, nested ones included.
    std::optional<TaskSource<>> landing;
};

OpenBatch& Open() {
    static Immortal<OpenBatch> batch;
    return *batch;
}

/// The data folder holds a folder for each kind of archive.
Path DataFolderOf(const Path& file) {
    return file.parent_path().parent_path();
}

/// The task of one save in a batch: the batch's, unless the save was left out of it.
Task<> SaveInBatch(Task<> landing, std::shared_ptr<SaveOutcome> outcome, std::string name) {
    co_await landing;
    if (outcome->leftOut) throw ReportedError(fmt::format("Archive {} was not written: {}", name, *outcome->leftOut));
}

}  // namespace

ArchiveBatch::ArchiveBatch() {
    RuntimeChecker::CheckMainThread();
    ++Open().depth;
}

ArchiveBatch::~ArchiveBatch() {
    OpenBatch& open = Open();
    if (--open.depth > 0) return;
    // The shared record is emptied before the writer is called, so the next batch starts with
    // nothing of this one.
    auto files = std::exchange(open.files, {});
    auto objects = std::exchange(open.objects, {});
    const auto landing = std::exchange(open.landing, std::nullopt);
    if (files.empty() && objects.empty()) {
        // Nothing was held, so nothing will be written; a landing that was asked for must still
        // complete, or its waiters would hang.
        if (landing) landing->SetResult();
        return;
    }

    const auto batch = std::make_shared<UnlandedBatch>();
    // One held file stands for all: its grandparent becomes the data folder of the whole batch, so
    // everything held together has to live under the same one.
    batch->dataFolder = DataFolderOf(files.empty() ? objects.front().location.file : files.front()->Location().file);
    for (const auto& file : files) batch->files.push_back({file, file->CloseHeld()});
    batch->objects = std::move(objects);
    const Task<> written = BatchWriter::Add(batch);
    for (const auto& file : files) file->SetLastBatch(written);
    if (landing) {
        // The source is captured by value because the local one is gone when the destructor
        // returns, possibly before the write ends.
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
    auto& files = Open().files;
    // A file is listed once however often it changes, as its changes are gathered from it when the
    // batch ends. Object saves are appended each time, in the order asked.
    if (std::ranges::find(files, file) == files.end()) files.push_back(file);
}

Task<> ArchiveBatch::Hold(ArchiveLocation location, ObjectFile::Writer write) {
    // The name is copied before the location is moved into the save.
    std::string name = location.file.filename().string();
    ObjectSave save{std::move(location), std::move(write)};
    // Shared with the save that is moved away next, so that the task can see, once the batch has
    // landed, whether this save was left out.
    const auto outcome = save.outcome;
    Open().objects.push_back(std::move(save));
    return SaveInBatch(Landing(), outcome, std::move(name));
}

void ArchiveBatch::CompleteInterrupted() {
    RuntimeChecker::CheckMainThread();
    BatchWriter::CompleteAtLaunch(ArchiveLocation::RootDir(ArchiveKind::Preference).parent_path(), true);
}

void ArchiveBatch::CompleteInterrupted(const Path& dataFolder) {
    BatchWriter::CompleteAtLaunch(dataFolder, false);
}

bool ArchiveBatch::ReadUnfinished(const Path& file, const std::function<void(const Path&)>& read) {
    return BatchWriter::ReadUnfinished(file, read);
}

void ArchiveBatch::Forgive(const Path& file) {
    BatchWriter::Forgive(file);
}

}  // namespace vialto::nimbra
