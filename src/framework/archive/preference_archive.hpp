#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/task.hpp"
#include "framework/archive/archive.hpp"
#include "framework/archive/data_client.hpp"
#include "framework/archive/preference_value.hpp"

namespace vialto::nimbra {

/// A key read as another type than the one it holds.
class PreferenceTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Typed values under text keys. Reads come from memory; a change is seen at once and written in the background.
///
/// A key keeps its type: getting or setting it as another throws. Changes belong to the main thread, and throw after
/// `Dispose` or when the values would no longer fit in 1 MiB.
class IPreferenceArchive : public IArchive {
public:
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetLong(std::string_view key, std::int64_t value) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void SetText(std::string_view key, std::string_view value) = 0;
    /// A change of less than 0.0001 is dropped.
    virtual void SetFloat(std::string_view key, float value) = 0;

    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual std::int64_t GetLong(std::string_view key, std::int64_t fallback = 0) const = 0;
    virtual bool GetBool(std::string_view key, bool fallback = false) const = 0;
    /// `HasKey` tells an absent text from an empty one.
    virtual std::string GetText(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::vector<PreferenceEntry> GetAll() const = 0;

    /// Whether the key was there.
    virtual bool DeleteKey(std::string_view key) = 0;
    /// How many keys were there.
    virtual int DeleteAll() = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    /// Completes when the file has caught up. Fails, with a `ReportedError`, if the latest attempt to write it failed,
    /// which was logged; the values are still in memory, and the file is written again until it lands: at the next
    /// write of any archive, every few seconds, and at pause and quit.
    virtual Task<> WaitForCompletion() = 0;
};

/// For stored settings, where a value of another type is damage of that one key and no fault of the program: it is
/// logged, naming the archive and the key, and forgotten, and the read gives `whenAbsent`. So it is logged once.
/// `T` is bool, int, float, std::int64_t or std::string. Main thread only.
template <class T>
T ReadOrForget(IPreferenceArchive& archive, std::string_view key, T whenAbsent);

/// Stores `value`, in place of a value of another type.
template <class T>
void WriteReplacing(IPreferenceArchive& archive, std::string_view key, const T& value);

class PreferenceFile;

/// Keeps the values, and decides where in the file each record goes; `PreferenceFile` does the writing.
class PreferenceArchive final : public IPreferenceArchive, public ILoadable {
public:
    explicit PreferenceArchive(ArchiveLocation location);

    /// The values in the named archive's file, which is left as it is. Throws if it is unreadable or too large.
    static std::vector<PreferenceEntry> LoadPreferenceOnly(const std::string& name);

    void SetInt(std::string_view key, int value) override { SetValue(key, value); }
    void SetLong(std::string_view key, std::int64_t value) override { SetValue(key, value); }
    void SetBool(std::string_view key, bool value) override { SetValue(key, value); }
    void SetText(std::string_view key, std::string_view value) override { SetValue(key, std::string(value)); }
    void SetFloat(std::string_view key, float value) override { SetValue(key, value); }

    int GetInt(std::string_view key, int fallback) const override;
    std::int64_t GetLong(std::string_view key, std::int64_t fallback) const override;
    bool GetBool(std::string_view key, bool fallback) const override;
    std::string GetText(std::string_view key, std::string_view fallback) const override;
    float GetFloat(std::string_view key, float fallback) const override;
    std::vector<PreferenceEntry> GetAll() const override;

    bool DeleteKey(std::string_view key) override;
    int DeleteAll() override;
    bool HasKey(std::string_view key) const override { return _keyValues.contains(key); }
    Task<> WaitForCompletion() override;

    const Path& FilePath() const override;
    void Dispose() override;
    void LoadingOnBackground() override;
    void PostLoading() override;

private:
    template <class T>
    T GetValue(std::string_view key, T fallback) const;
    void SetValue(std::string_view key, PreferenceValue value);
    void CheckChangeAllowed() const;
    /// Compacts if enough garbage has gathered. True if it did, which leaves nothing else to write.
    bool CompactIfDue();
    /// Lays the live records out afresh and queues them as the whole file.
    void GC();

    std::shared_ptr<PreferenceFile> _file;
    DataClient::FileHandle _loaded;
    DataClient::Index _keyValues;  ///< With the offsets that hold once the queued writes are done.
    std::size_t _position = 0;     ///< Where the next record goes.
    std::size_t _liveSize = 0;     ///< The file's size if it were compacted.
    int _garbageCounter = 0;
    bool _isDisposed = false;
};

}  // namespace vialto::nimbra
