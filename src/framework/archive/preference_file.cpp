#include "framework/archive/preference_file.hpp"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/log.hpp"
#include "base/unobserved_errors.hpp"
#include "framework/archive/archive_batch.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/batch_intent.hpp"
#include "framework/archive/owed_retry.hpp"

namespace vialto::nimbra {
namespace {

/// Whether something other than a file, such as a folder, stands at `path`, which can be neither read nor replaced.
bool IsNoFile(const Path& path) {
    const auto entry = Files::System().Examine(path);
    return entry && entry->type != FileEntry::Type::File && entry->type != FileEntry::Type::Link;
}

/// The file that counts at load.
const Path& Winner(const ArchiveLocation& location) {
    return Files::Exists(location.backup) && !IsNoFile(location.backup) ? location.backup : location.file;
}

std::string ReadImage(const Path& file) {
    const auto size = Files::System().Size(file);
    if (!size) return {};
    if (*size > DataClient::kMaxFileSize) throw std::length_error(fmt::format("file is too large!=>{}", *size));
    return Files::Read(file);
}

Path AsideOf(const Path& file) {
    return file.string() + ".damaged";
}

/// Sets aside a folder or the like in the place of the file or its backup, which would make every write fail.
void SetAsideWhatIsNoFile(const ArchiveLocation& location) {
    for (const Path& path : {location.file, location.backup}) {
        if (!IsNoFile(path)) continue;
        Log::Error(fmt::format("Archive {} finds no file at {}, which is set aside as {}",
                               location.file.filename().string(), path.filename().string(),
                               AsideOf(path).filename().string()));
        SetAside(path);
    }
}

}  // namespace

DataClient::FileHandle PreferenceFile::Peek(const ArchiveLocation& location) {
    ArchiveBatch::CompleteInterrupted();
    ArchiveIo::WaitFor(location.file);
    return DataClient::Bytes2FileHandle(
        ReadImage(ArchiveBatch::UnfinishedDraft(location.file).value_or(Winner(location))));
}

DataClient::FileHandle PreferenceFile::Load() {
    try {
        SetAsideWhatIsNoFile(_location);
        // A batch that is still to be moved into place counts, or this file and the others of it would part.
        const std::optional<Path> draft = ArchiveBatch::UnfinishedDraft(_location.file);
        const Path source = draft.value_or(Winner(_location));
        _image = ReadImage(source);
        _fileMatchesImage = !draft;
        if (source == _location.backup) RestoreBackup();

        DataClient::FileHandle handle = DataClient::Bytes2FileHandle(_image);
        if (handle.occurError) {
            _damage = Damage::PartlyReadable;
            Log::Error(
                fmt::format("Archive {} is damaged: it keeps what could be read, and the file is set aside as {}",
                            _location.file.filename().string(), AsideOf(_location.file).filename().string()));
        } else if (handle.fileLength > _image.size()) {
            // The last record runs past the end: the archive is rewritten without it.
            Log::Error(fmt::format("Archive {} ends in a broken record: it keeps what could be read",
                                   _location.file.filename().string()));
        }
        return handle;
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Archive {} starts empty: {}", _location.file.filename().string(), error.what()));
        _damage = Damage::Unreadable;
        return {.occurError = true};
    }
}

void PreferenceFile::RestoreBackup() {
    try {
        Files::System().Rename(_location.backup, _location.file);
    } catch (const FileError& error) {
        Log::Error(error.what());  // The values are in hand, and the next batch writes them whole.
        _fileMatchesImage = false;
    }
}

void PreferenceFile::Batch::Add(DataAction action) {
    std::erase_if(actions, [&](const DataAction& queued) {
        return queued.offset == action.offset && queued.data.size() == action.data.size();
    });
    actions.push_back(std::move(action));
}

template <class Change>
void PreferenceFile::ChangePending(Change change) {
    std::unique_lock lock(_mutex);
    if (ArchiveBatch::IsOpen()) {
        const bool first = _held.IsEmpty();
        change(_held);
        lock.unlock();
        if (first) ArchiveBatch::Hold(shared_from_this());
        return;
    }
    const bool needsJob = _pending.IsEmpty() && !_inBatch;
    change(_pending);
    lock.unlock();
    // The job keeps this object alive, so an archive that is dropped still gets its writes.
    if (needsJob) _lastBatch = ArchiveIo::Run(_location.file, [self = shared_from_this()] { self->Sync(); });
}

void PreferenceFile::Enqueue(DataAction write, std::optional<DataAction> deletion) {
    ChangePending([&](Batch& batch) {
        if (deletion) batch.Add(std::move(*deletion));
        batch.Add(std::move(write));
    });
}

void PreferenceFile::Replace(std::string image) {
    ChangePending([&](Batch& batch) { batch = {std::move(image), {}}; });
}

void PreferenceFile::Sync() {
    if (ArchiveBatch::IsJoined(*this)) {
        // Written together with the files of the batch that it failed with.
        if (!ArchiveBatch::Retry(shared_from_this()))
            throw ReportedError(fmt::format("Archive {} is still owed", _location.file.filename().string()));
        return;
    }
    bool wrote = false;
    try {
        wrote = Write();
    } catch (const std::exception& error) {
        Owe(error);
    }
    if (wrote) Paid();
}

bool PreferenceFile::Write() {
    std::unique_lock lock(_mutex);
    if (_inBatch) return false;  // The batch's job writes these changes, with those of the batch.
    Batch batch = std::exchange(_pending, {});
    lock.unlock();
    if (batch.IsEmpty() && _fileMatchesImage) return true;  // A batch's job has written these changes already.

    const std::string before = _image;
    if (batch.image) _image = std::move(*batch.image);
    Apply(batch.actions);

    const bool wasInStep = std::exchange(_fileMatchesImage, false);
    // The size tells when the file is missing or was deleted under us.
    if (wasInStep && !batch.image && Files::System().Size(_location.file) == before.size()) {
        WriteInPlace(before, batch.actions);
        Files::System().Remove(_location.backup);
        Files::System().Sync(_location.file.parent_path());
        _fileMatchesImage = true;
    } else {
        WriteWhole();
    }
    return true;
}

void PreferenceFile::TakeForBatch() {
    std::unique_lock lock(_mutex);
    Batch batch = std::exchange(_pending, {});
    _inBatch = false;
    lock.unlock();
    if (batch.image) _image = std::move(*batch.image);
    Apply(batch.actions);
    _fileMatchesImage = false;
}

void PreferenceFile::WriteWhole() {
    _fileMatchesImage = false;
    SetDamagedFileAside();
    Files::WriteAtomically(_location.file, _image);
    Files::System().Remove(_location.backup);
    Files::System().Sync(_location.file.parent_path());
    _fileMatchesImage = true;
}

void PreferenceFile::Owe(const std::exception& error) {
    const std::string name = _location.file.filename().string();
    const std::string message = fmt::format("Archive {} was not written: {}", name, error.what());
    if (!_owed.exchange(true)) {
        Log::Error(message + "; its values are kept, and it is written again until it lands");
        ArchiveIo::Owe(_location.file, [self = shared_from_this()] { return ArchiveBatch::Retry(self); });
        RetryOwedWhileRunning();
    }
    throw ReportedError(message);
}

void PreferenceFile::Paid() {
    if (!_owed.exchange(false)) return;
    ArchiveIo::Paid(_location.file);
    // At the level of the error that it ends, so that a log which holds errors alone, as standard error does once the
    // log is switched off, shows both.
    Log::Error(fmt::format("Archive {} has been written, as it was owed", _location.file.filename().string()));
}

void PreferenceFile::Apply(const std::vector<DataAction>& actions) {
    for (const auto& [offset, data] : actions) {
        if (_image.size() < offset + data.size()) _image.resize(offset + data.size());
        _image.replace(offset, data.size(), data);
    }
}

void PreferenceFile::WriteInPlace(const std::string& before, const std::vector<DataAction>& actions) {
    Files::WriteAtomically(_location.backup, before);
    for (const auto& [offset, data] : actions) Files::System().WriteAt(_location.file, offset, data);
    Files::System().Sync(_location.file);
}

void PreferenceFile::SetDamagedFileAside() {
    if (_damage == Damage::PartlyReadable) {
        // A copy, so that the readable part is still in place should the app end now.
        Files::WriteAtomically(AsideOf(_location.file), Files::ReadIfExists(Winner(_location)).value_or(""));
    } else if (_damage == Damage::Unreadable) {
        for (const Path& file : {_location.file, _location.backup}) {
            if (Files::Exists(file)) SetAside(file);
        }
    }
    _damage = Damage::None;
}

}  // namespace vialto::nimbra
