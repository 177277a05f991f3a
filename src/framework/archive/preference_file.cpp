#include "framework/archive/preference_file.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/unobserved_errors.hpp"
#include "framework/archive/archive_batch.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/batch_intent.hpp"
#include "framework/archive/batch_writer.hpp"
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

/// Numbers the changes of every preference file in one order, so that two objects of one file, such as an archive
/// disposed and opened again, tell which change is the newer.
std::uint64_t NextChangeNumber() {
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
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

/// The object of each file that was loaded last, which holds what the player sees of it: an archive disposed and opened
/// again has a new one.
struct NewestObjects {
    std::mutex mutex;
    std::map<Path, std::weak_ptr<PreferenceFile>> byFile;
};

NewestObjects& Newest() {
    static Immortal<NewestObjects> newest;
    return *newest;
}

/// Writes `file` by way of its staging file, made new so that nothing that stands at that name is written through.
void WriteByStaging(const Path& file, const std::string& bytes) {
    Files::System().Remove(file.string() + ".new");
    Files::WriteAtomically(file, bytes);
}

/// Whether an archive reads the same values from both images: a key set and deleted again leaves other bytes than
/// before, yet loses nothing. Images that can't be read whole count as the same only byte for byte.
bool ReadsTheSame(const std::string& first, const std::string& second) {
    if (first == second) return true;
    try {
        const DataClient::FileHandle one = DataClient::Bytes2FileHandle(first);
        const DataClient::FileHandle other = DataClient::Bytes2FileHandle(second);
        const auto whole = [](const DataClient::FileHandle& handle, const std::string& image) {
            return !handle.occurError && !handle.irregular && handle.fileLength == image.size();
        };
        if (!whole(one, first) || !whole(other, second)) return false;
        return std::ranges::equal(one.dataFromFile, other.dataFromFile, [](const auto& a, const auto& b) {
            return a.first == b.first && a.second.data == b.second.data;
        });
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

DataClient::FileHandle PreferenceFile::Peek(const ArchiveLocation& location) {
    ArchiveBatch::CompleteInterrupted();
    ArchiveIo::WaitFor(location.file);
    std::optional<std::string> image;
    ArchiveBatch::ReadUnfinished(location.file, [&](const Path& draft) { image = ReadImage(draft); });
    return DataClient::Bytes2FileHandle(image ? *image : ReadImage(Winner(location)));
}

DataClient::FileHandle PreferenceFile::Load() {
    std::shared_ptr<PreferenceFile> older;
    {
        NewestObjects& newest = Newest();
        const std::scoped_lock lock(newest.mutex);
        older = newest.byFile[_location.file].lock();
        newest.byFile[_location.file] = weak_from_this();
    }
    try {
        // An archive opened again goes on from what its former self changed and the disk has not taken yet, as the
        // player saw it: it writes that too, whole, after the batches of its former self.
        if (auto unwritten = older ? BatchWriter::UnwrittenImageOf(*older) : std::nullopt) {
            _image = *unwritten;
            _fileMatchesImage = false;
            {
                // A change of its own, owed as its former self's was, so that it is written even if nothing else is.
                const std::scoped_lock lock(_mutex);
                _changes.push_back({NextChangeNumber(), {std::move(*unwritten), {}}, false, true});
            }
            SetOwed(true, "the changes of the archive before it was opened again are not written yet",
                    BatchWriter::LosesNothing(*this) ? Debt::InStep : Debt::Changes);
            return DataClient::Bytes2FileHandle(_image);
        }
        SetAsideWhatIsNoFile(_location);
        // A batch that is still to be moved into place counts, or this file and the others of it would part. It is
        // read while nothing can move it.
        const bool draft =
            ArchiveBatch::ReadUnfinished(_location.file, [&](const Path& file) { _image = ReadImage(file); });
        const Path source = draft ? _location.file : Winner(_location);
        if (!draft) _image = ReadImage(source);
        _fileMatchesImage = !draft;
        if (!draft && source == _location.backup) RestoreBackup();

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

template <class Edit>
void PreferenceFile::ChangePending(Edit edit) {
    std::unique_lock lock(_mutex);
    if (ArchiveBatch::IsOpen()) {
        const bool first = _held.IsEmpty();
        edit(_held);
        lock.unlock();
        if (first) ArchiveBatch::Hold(shared_from_this());
        return;
    }
    const bool needsJob = _changes.empty() || _changes.back().joint || _changes.back().closed;
    if (needsJob) _changes.push_back({.number = NextChangeNumber()});
    edit(_changes.back().batch);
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
    BatchWriter::WritePlain(shared_from_this());
}

std::uint64_t PreferenceFile::CloseHeld() {
    const std::scoped_lock lock(_mutex);
    const std::uint64_t number = NextChangeNumber();
    _changes.push_back({number, std::exchange(_held, {}), true, true});
    return number;
}

bool PreferenceFile::IsOwed() const {
    return ArchiveIo::IsOwed(_location.file);
}

std::uint64_t PreferenceFile::TakePlain() {
    const std::scoped_lock lock(_mutex);
    std::uint64_t latest = 0;
    for (Change& change : _changes) {
        if (change.joint) continue;
        change.closed = true;
        latest = change.number;
    }
    return latest;
}

PreferenceFile::Image PreferenceFile::ChangesUpTo(std::uint64_t number) {
    Image result{_image, {}, false};
    const std::scoped_lock lock(_mutex);
    for (Change& change : _changes) {
        if (change.number > number) break;
        change.closed = true;
        if (change.batch.image) {
            result.image = *change.batch.image;
            result.whole = true;
        }
        for (const auto& [offset, data] : change.batch.actions) {
            if (result.image.size() < offset + data.size()) result.image.resize(offset + data.size());
            result.image.replace(offset, data.size(), data);
            result.actions.push_back({offset, data});
        }
    }
    return result;
}

void PreferenceFile::NoteWritten(std::uint64_t number, std::string image) {
    _image = std::move(image);
    _fileMatchesImage = true;
    DropSuperseded(number);
}

void PreferenceFile::DropSuperseded(std::uint64_t number) {
    const std::scoped_lock lock(_mutex);
    std::erase_if(_changes, [&](const Change& change) { return change.number <= number; });
}

bool PreferenceFile::HasFailedPlain(std::uint64_t written) {
    const std::scoped_lock lock(_mutex);
    return std::ranges::any_of(
        _changes, [&](const Change& change) { return !change.joint && change.closed && change.number > written; });
}

void PreferenceFile::WriteAlone(std::uint64_t number, bool inPlace) {
    Image next = ChangesUpTo(number);
    const bool wasInStep = std::exchange(_fileMatchesImage, false);
    // The size tells when the file is missing or was deleted under us.
    if (inPlace && wasInStep && !next.whole && Files::System().Size(_location.file) == _image.size()) {
        WriteInPlace(_image, next.actions);
        RemoveBackup();
    } else {
        WriteWhole(next.image);
    }
    NoteWritten(number, std::move(next.image));
}

void PreferenceFile::WriteWhole(const std::string& image) {
    _fileMatchesImage = false;
    SetDamagedFileAside();
    WriteByStaging(_location.file, image);
    RemoveBackup();
}

void PreferenceFile::RemoveBackup() {
    FileSystem& disk = Files::System();
    try {
        if (!disk.Examine(_location.backup)) return;
    } catch (const FileError&) {  // NOLINT(bugprone-empty-catch): the removal tells, if it fails too.
    }
    try {
        disk.Remove(_location.backup);
    } catch (const FileError&) {
        // A removal that fails has removed nothing: if none stands, there was none.
        if (disk.Examine(_location.backup)) throw;
        return;
    }
    disk.Sync(_location.file.parent_path());
}

void PreferenceFile::ForgetObjectsOf(const Path& file) {
    NewestObjects& newest = Newest();
    const std::scoped_lock lock(newest.mutex);
    newest.byFile.erase(file);
}

std::optional<std::string> PreferenceFile::UnwrittenImage() {
    const std::scoped_lock lock(_mutex);
    if (_changes.empty() && _held.IsEmpty()) return std::nullopt;
    std::string image = _image;
    const auto apply = [&](const Batch& batch) {
        if (batch.image) image = *batch.image;
        for (const auto& [offset, data] : batch.actions) {
            if (image.size() < offset + data.size()) image.resize(offset + data.size());
            image.replace(offset, data.size(), data);
        }
    };
    for (const Change& change : _changes) apply(change.batch);
    apply(_held);
    return image;
}

std::shared_ptr<PreferenceFile> PreferenceFile::NewestOfFile() {
    NewestObjects& newest = Newest();
    const std::scoped_lock lock(newest.mutex);
    const auto found = newest.byFile.find(_location.file);
    auto object = found == newest.byFile.end() ? nullptr : found->second.lock();
    return object ? object : shared_from_this();
}

bool PreferenceFile::LosesNothing(const std::string* intentImage) {
    const std::string latest = UnwrittenImage().value_or(_image);
    if (intentImage) return ReadsTheSame(*intentImage, latest);
    return _fileMatchesImage && ReadsTheSame(_image, latest);
}

void PreferenceFile::SetOwed(bool owed, const std::string& reason, Debt debt) {
    const std::string name = _location.file.filename().string();
    const bool wasOwed = ArchiveIo::IsOwed(_location.file);
    // The debt is the file's: a newer object of it may still have a change of its own to write.
    const auto newest = NewestOfFile();
    if (newest.get() != this && newest->HasFailedPlain(0)) {
        owed = true;
        debt = Debt::Changes;
    }
    if (owed) {
        // The newest object writes the file, with the batches of any other that it follows.
        ArchiveIo::Owe(_location.file, [newest] { return BatchWriter::Retry(newest); }, debt);
        if (wasOwed) return;
        Log::Error(
            fmt::format("Archive {} was not written: {}; its values are kept, and it is written again until it lands",
                        name, reason.empty() ? "a batch that it follows has not landed" : reason));
        RetryOwedWhileRunning();
        return;
    }
    if (!wasOwed) return;
    ArchiveIo::Paid(_location.file);
    // At the level of the error that it ends, so that a log which holds errors alone, as standard error does once the
    // log is switched off, shows both.
    Log::Error(fmt::format("Archive {} has been written, as it was owed", name));
}

void PreferenceFile::WriteInPlace(const std::string& before, const std::vector<DataAction>& actions) {
    WriteByStaging(_location.backup, before);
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
