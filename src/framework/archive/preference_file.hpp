#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/task.hpp"
#include "framework/archive/archive.hpp"
#include "framework/archive/data_client.hpp"

namespace vialto::nimbra {

/// Bytes to put at an offset of a preference file: a whole record, or the header that deletes one.
struct DataAction {
    std::size_t offset = 0;
    std::string data;
};

/// The disk side of a preference archive: it carries out queued writes in batches, each all or nothing.
///
/// A batch puts a backup beside the file, changes the file in place, syncs it and removes the backup. A backup wins at
/// load, which undoes a batch that was cut short. A compaction, and the batch after a failed one, replace the whole
/// file in one step instead.
class PreferenceFile final : public std::enable_shared_from_this<PreferenceFile> {
public:
    explicit PreferenceFile(ArchiveLocation location) : _location(std::move(location)) {}

    /// What `Load` would find, without touching a file. Throws if the file is unreadable or too large.
    static DataClient::FileHandle Peek(const ArchiveLocation& location);

    const ArchiveLocation& Location() const { return _location; }

    /// Reads the file, once, before any write. One that can't be read counts as empty, with `occurError` set.
    DataClient::FileHandle Load();

    /// Queues `write` and, in the same batch, `deletion`.
    void Enqueue(DataAction write, std::optional<DataAction> deletion = std::nullopt);

    /// Queues `image` as the whole file, in place of everything queued so far.
    void Replace(std::string image);

    /// The batch that carries the latest change.
    const Task<>& LastBatch() const { return _lastBatch; }

    /// Whether the latest write failed, so that the file is still to be brought up to date. It is written again until
    /// it lands: see `ArchiveIo::Owe`. The log tells once that it is owed, and once that it has landed.
    bool IsOwed() const { return _owed; }

private:
    friend class ArchiveBatch;
    friend class JointWrite;

    enum class Damage { None, PartlyReadable, Unreadable };

    struct Batch {
        bool IsEmpty() const { return !image && actions.empty(); }
        void Add(DataAction action);

        std::optional<std::string> image;
        std::vector<DataAction> actions;
    };

    template <class Change>
    void ChangePending(Change change);
    void Sync();
    /// False if a batch's job is to write the changes instead.
    bool Write();
    /// On the archives' thread, for a batch of several files: the changes queued so far, in the image.
    void TakeForBatch();
    /// Replaces the whole file with the image.
    void WriteWhole();
    /// Notes the failure, logging it the first time, and throws a `ReportedError`.
    [[noreturn]] void Owe(const std::exception& error);
    void Paid();
    void RestoreBackup();
    void SetDamagedFileAside();
    void Apply(const std::vector<DataAction>& actions);
    void WriteInPlace(const std::string& before, const std::vector<DataAction>& actions);

    const ArchiveLocation _location;
    Task<> _lastBatch;  // Main thread.

    std::mutex _mutex;
    Batch _pending;
    Batch _held;            ///< The changes made while an `ArchiveBatch` is open.
    bool _inBatch = false;  ///< The pending changes are for a batch's job, which takes them.
    std::atomic<bool> _owed = false;

    // The load and then the batches, which never overlap, own the rest.
    std::string _image;  ///< What the file should hold.
    bool _fileMatchesImage = false;
    Damage _damage = Damage::None;
};

}  // namespace vialto::nimbra
