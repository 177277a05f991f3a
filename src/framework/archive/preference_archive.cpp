/*
 * Keeps typed values in memory and plans where each of their records lies in the file, while
 * PreferenceFile carries out the writes. A background load parks its result, and PostLoading moves
 * it into the members that the getters and setters use. From then on a change updates memory and
 * the planned offsets at once, then queues either the bytes of that one record or, when enough
 * garbage has gathered, a fresh image of the whole file. The templates at the end work through the
 * public interface and drop a key whose type doesn't match.
 */
#include "framework/archive/preference_archive.hpp"

#include <algorithm>
#include <concepts>
#include <optional>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/log.hpp"
#include "base/task_tools.hpp"
#include "base/unobserved_errors.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/archive_registry.hpp"
#include "framework/archive/preference_file.hpp"

namespace vialto::nimbra {
namespace {

/// Records that may be appended or deleted before the file is compacted.
constexpr int kMostGarbage = 20;

std::vector<PreferenceEntry> EntriesOf(const DataClient::Index& index) {
    std::vector<PreferenceEntry> entries;
    entries.reserve(index.size());
    for (const auto& [key, value] : index) entries.emplace_back(key, value.data);
    return entries;
}

// Built from the offset and length that the value holds at this moment, so it must be made before
// the record is moved or erased.
DataAction DeletionOf(const DataClient::Value& value) {
    return {value.offset, DataClient::ToDeleteBytes(value.formatLength)};
}

// Takes the pointer by value, so that the file outlives the archive while the coroutine is
// suspended. LastBatch is asked again after each wait, since a newer batch may have been queued
// meanwhile.
Task<> WaitForBatches(std::shared_ptr<PreferenceFile> file) {
    RuntimeChecker::CheckMainThread();
    // Only the latest attempt counts: a batch that fails while a newer one is queued has been made up for by it.
    while (file->LastBatch().IsRunning()) co_await Settled(file->LastBatch());
    // A retry may have landed it since.
    if (file->LastBatch().IsFaulted() && file->IsOwed()) std::rethrow_exception(file->LastBatch().Error());
    // Owed by changes that no write of this object has tried yet, as one opened again owes what its former self
    // changed: the file has not caught up, and would lose them should the app end.
    if (std::ranges::count(ArchiveIo::OwedFiles(), file->Location().file) > 0) {
        throw ReportedError(fmt::format("Archive {} is not written yet: its changes are owed",
                                        file->Location().file.filename().string()));
    }
}

}  // namespace

PreferenceArchive::PreferenceArchive(ArchiveLocation location)
    : _file(std::make_shared<PreferenceFile>(std::move(location))) {}

std::vector<PreferenceEntry> PreferenceArchive::LoadPreferenceOnly(const std::string& name) {
    return EntriesOf(PreferenceFile::Peek(ArchiveLocation::Of(ArchiveKind::Preference, name)).dataFromFile);
}

// Touches `_loaded` alone; the values that the getters read stay as they are until PostLoading.
void PreferenceArchive::LoadingOnBackground() {
    _loaded = _file->Load();
}

void PreferenceArchive::PostLoading() {
    _keyValues = std::move(_loaded.dataFromFile);
    _position = _loaded.fileLength;
    _garbageCounter = _loaded.garbageCount;
    // Adds to a total that starts at zero, so this is meant to run once for an archive.
    for (const auto& [key, value] : _keyValues) _liveSize += value.Size();
    if (_loaded.occurError || _loaded.irregular || _garbageCounter > kMostGarbage) GC();
}

// The type must match exactly, with no conversion between numbers: a key stored by SetInt throws
// when read by GetLong. The fallback is for an absent key only.
template <class T>
T PreferenceArchive::GetValue(std::string_view key, T fallback) const {
    const auto found = _keyValues.find(key);
    if (found == _keyValues.end()) return fallback;
    if (const T* value = std::get_if<T>(&found->second.data)) return *value;
    throw PreferenceTypeError(fmt::format("The value type of the key [{}] is not matched.", key));
}

int PreferenceArchive::GetInt(std::string_view key, int fallback) const {
    return GetValue(key, fallback);
}

std::int64_t PreferenceArchive::GetLong(std::string_view key, std::int64_t fallback) const {
    return GetValue(key, fallback);
}

bool PreferenceArchive::GetBool(std::string_view key, bool fallback) const {
    return GetValue(key, fallback);
}

std::string PreferenceArchive::GetText(std::string_view key, std::string_view fallback) const {
    // T is deduced from the fallback, so the view is made a std::string, the type that SetText
    // stores.
    return GetValue(key, std::string(fallback));
}

float PreferenceArchive::GetFloat(std::string_view key, float fallback) const {
    return GetValue(key, fallback);
}

std::vector<PreferenceEntry> PreferenceArchive::GetAll() const {
    return EntriesOf(_keyValues);
}

// Whatever can be refused is refused before the members change: a disposed archive, another type,
// too large a total. An equal value returns early and queues nothing.
void PreferenceArchive::SetValue(std::string_view key, PreferenceValue value) {
    CheckChangeAllowed();
    auto entry = _keyValues.find(key);
    const bool isNew = entry == _keyValues.end();
    if (!isNew) {
        if (entry->second.data.index() != value.index()) {
            throw std::invalid_argument(fmt::format("The different type of Key {} already exist.", key));
        }
        if (DataClient::ValueEquals(entry->second.data, value)) return;
    }

    std::string record = DataClient::ToBytes(key, value);
    const std::size_t oldSize = isNew ? 0 : entry->second.Size();
    // The old record's size is taken out before the new one's is added: with 500 live bytes,
    // replacing a record of 40 by one of 60 gives 520.
    const std::size_t liveSize = _liveSize - oldSize + record.size();
    if (liveSize > DataClient::kMaxFileSize) throw std::length_error(fmt::format("file is too large!=>{}", liveSize));
    _liveSize = liveSize;

    if (isNew) entry = _keyValues.try_emplace(std::string(key)).first;
    DataClient::Value& stored = entry->second;
    stored.data = std::move(value);
    std::optional<DataAction> deletion;
    // A record of unchanged size overwrites the old one in place, adding no garbage. Any other
    // goes to the end: with `_position` at 300, a record of 24 bytes gets offset 300 and the next
    // one 324. New keys count towards compaction too.
    if (record.size() != oldSize) {
        // Before the offset and length below are overwritten, as the deletion must point at the
        // old record.
        if (!isNew) deletion = DeletionOf(stored);
        stored.offset = std::exchange(_position, _position + record.size());
        stored.formatLength = record.size() - DataClient::kHeaderSize;
        ++_garbageCounter;
    }
    // After a compaction the image already holds the new value at a new offset, so the record and
    // deletion prepared above are dropped.
    if (!CompactIfDue()) _file->Enqueue({stored.offset, std::move(record)}, std::move(deletion));
}

bool PreferenceArchive::DeleteKey(std::string_view key) {
    CheckChangeAllowed();
    const auto entry = _keyValues.find(key);
    if (entry == _keyValues.end()) return false;

    // Taken before the erase, which ends the entry's life. The compaction check comes after it, so
    // that an image made there leaves the key out.
    DataAction deletion = DeletionOf(entry->second);
    _liveSize -= entry->second.Size();
    _keyValues.erase(entry);
    ++_garbageCounter;
    if (!CompactIfDue()) _file->Enqueue(std::move(deletion));
    return true;
}

int PreferenceArchive::DeleteAll() {
    CheckChangeAllowed();
    const auto count = static_cast<int>(_keyValues.size());
    _keyValues.clear();
    // With no keys left the image is empty, which puts the next record at offset 0.
    GC();
    return count;
}

bool PreferenceArchive::CompactIfDue() {
    // The counter may reach 20; at 21 the file is compacted. `_position` also counts dead records,
    // so it can pass the size limit while the live ones, which SetValue keeps within it, still
    // fit.
    if (_garbageCounter <= kMostGarbage && _position <= DataClient::kMaxFileSize) return false;
    _garbageCounter = 0;
    GC();
    return true;
}

// Records are packed without gaps in the index's order: sizes of 30 and 50 give offsets 0 and 30,
// and the next record goes to 80. The offsets change in memory now, so changes queued later rely
// on the image being written before them.
void PreferenceArchive::GC() {
    std::string image;
    for (auto& [key, value] : _keyValues) {
        const std::string record = DataClient::ToBytes(key, value.data);
        value.offset = image.size();
        value.formatLength = record.size() - DataClient::kHeaderSize;
        image += record;
    }
    _position = _liveSize = image.size();
    _file->Replace(std::move(image));
}

Task<> PreferenceArchive::WaitForCompletion() {
    return WaitForBatches(_file);
}

const Path& PreferenceArchive::FilePath() const {
    return _file->Location().file;
}

void PreferenceArchive::Dispose() {
    // Only changes test this flag; the getters don't.
    _isDisposed = true;
    ArchiveRegistry::ReleaseArchive(_file->Location());
}

void PreferenceArchive::CheckChangeAllowed() const {
    RuntimeChecker::CheckMainThread();
    RuntimeChecker::CheckNotDisposed(_isDisposed);
}

template <class T>
T ReadOrForget(IPreferenceArchive& archive, std::string_view key, T whenAbsent) {
    try {
        if constexpr (std::same_as<T, bool>) {
            return archive.GetBool(key, whenAbsent);
        } else if constexpr (std::same_as<T, int>) {
            return archive.GetInt(key, whenAbsent);
        } else if constexpr (std::same_as<T, float>) {
            return archive.GetFloat(key, whenAbsent);
        } else if constexpr (std::same_as<T, std::int64_t>) {
            return archive.GetLong(key, whenAbsent);
        } else {
            return archive.GetText(key, whenAbsent);
        }
    } catch (const PreferenceTypeError& error) {
        Log::Error(fmt::format("Archive {} holds {} as another type, so the key is forgotten: {}",
                               archive.FilePath().filename().string(), key, error.what()));
        archive.DeleteKey(key);
        return whenAbsent;
    }
}

template <class T>
void WriteReplacing(IPreferenceArchive& archive, std::string_view key, const T& value) {
    // Called for its side effect. If the key holds a text and an int is stored, the read fails and
    // deletes the key, so that SetInt finds it absent instead of throwing over the type.
    ReadOrForget(archive, key, value);
    if constexpr (std::same_as<T, bool>) {
        archive.SetBool(key, value);
    } else if constexpr (std::same_as<T, int>) {
        archive.SetInt(key, value);
    } else if constexpr (std::same_as<T, float>) {
        archive.SetFloat(key, value);
    } else if constexpr (std::same_as<T, std::int64_t>) {
        archive.SetLong(key, value);
    } else {
        archive.SetText(key, value);
    }
}

// The template bodies are in this source file, so other files can link only to the types
// instantiated here. A further type needs its own branch in both templates as well, or it falls
// through to the text calls.
template bool ReadOrForget(IPreferenceArchive&, std::string_view, bool);
template int ReadOrForget(IPreferenceArchive&, std::string_view, int);
template float ReadOrForget(IPreferenceArchive&, std::string_view, float);
template std::int64_t ReadOrForget(IPreferenceArchive&, std::string_view, std::int64_t);
template std::string ReadOrForget(IPreferenceArchive&, std::string_view, std::string);
template void WriteReplacing(IPreferenceArchive&, std::string_view, const bool&);
template void WriteReplacing(IPreferenceArchive&, std::string_view, const int&);
template void WriteReplacing(IPreferenceArchive&, std::string_view, const float&);
template void WriteReplacing(IPreferenceArchive&, std::string_view, const std::int64_t&);
template void WriteReplacing(IPreferenceArchive&, std::string_view, const std::string&);

}  // namespace vialto::nimbra
