#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "base/files.hpp"
#include "base/record.hpp"

namespace vialto::nimbra {

/// The file behind a `JsonStorage`.
class JsonFile {
public:
    /// The file's name under the data folder.
    const std::string& Key() const { return _key; }
    Path StoragePath() const;
    /// Waits for the writes that are under way, as reading does.
    bool Exists() const;

protected:
    explicit JsonFile(std::string key) : _key(std::move(key)) {}

    /// Hands the file's value to `read`. False if there is none; a file that holds none, or that `read` refuses by
    /// throwing `JsonError`, is deleted.
    bool Read(const std::function<void(const Json&)>& read) const;
    void Write(const Json& json) const;
    static void LogFreshRecord(bool fromFactory);

private:
    std::string _key;
};

/// One record in one file, read at first use and written on `Save`. Main thread only.
template <class T>
class JsonStorage final : public JsonFile {
public:
    /// `create`, if given, makes the record that stands in for a missing or damaged file.
    explicit JsonStorage(std::string key, std::function<T()> create = {})
        : JsonFile(std::move(key)), _create(std::move(create)) {}

    /// Change it in place, then `Save`.
    T& Data() {
        if (!_data) _data = Load();
        return *_data;
    }

    /// Replaces the file in one step, on the archives' thread: it returns before the disk is written, and a later read
    /// waits for it. A failure leaves the file as it was, and the record owed: see `ArchiveIo::Owe`.
    void Save() { Write(ToJson(Data())); }

    /// What the file holds now, whatever `Data` does.
    T Load() const {
        T record{};
        if (Read([&](const Json& json) { ReadJson(json, record); })) return record;
        LogFreshRecord(_create != nullptr);
        return _create ? _create() : T{};
    }

private:
    std::function<T()> _create;
    std::optional<T> _data;
};

}  // namespace vialto::nimbra
