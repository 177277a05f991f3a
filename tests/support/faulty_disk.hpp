#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <boost/describe/enum.hpp>

#include "base/files.hpp"

namespace vialto::test {

enum class Fault {
    Error,      ///< One operation fails, a write half-way; later ones work.
    Kill,       ///< The process ends in the middle of an operation.
    PowerLoss,  ///< As `Kill`, each file loses the second half of what was not synced, and a new file whose folder
                ///< was not synced since it was made is gone.
};
BOOST_DESCRIBE_ENUM(Fault, Error, Kill, PowerLoss)

/// A disk on which the operation numbered `failingOperation`, counted from 0, goes wrong in the way of `fault`. With a
/// `scope`, only the files in that folder count and go wrong; the rest, such as the game's assets, are left alone.
class FaultyDisk final : public FileSystem {
public:
    FaultyDisk(Fault fault, int failingOperation, std::optional<Path> scope = std::nullopt)
        : _fault(fault), _remaining(failingOperation), _scope(std::move(scope)) {}
    /// As above, with the operation `errorFirst`, before that one, failing on its own as with `Fault::Error`.
    FaultyDisk(Fault fault, int failingOperation, int errorFirst) : FaultyDisk(fault, failingOperation) {
        _errorRemaining = errorFirst;
    }

    bool HasStruck() const { return _remaining < 0; }
    bool HasErred() const { return _errorRemaining && *_errorRemaining < 0; }

    std::optional<uint64_t> Size(const Path& file) override { return Step(file), FileSystem::Size(file); }
    std::string Read(const Path& file) override { return Step(file), FileSystem::Read(file); }
    void Remove(const Path& file) override { Step(file), FileSystem::Remove(file), _newEntries.erase(file); }
    void CreateFolders(const Path& folder) override { Step(folder), FileSystem::CreateFolders(folder); }
    void Sync(const Path& file) override {
        Step(file);
        _unsynced.erase(file);
        std::erase_if(_newEntries, [&](const Path& entry) { return entry.parent_path() == file; });
    }

    void Write(const Path& file, std::string_view bytes) override {
        Put(file, bytes, [&](std::string_view part) { FileSystem::Write(file, part); });
    }

    void WriteAt(const Path& file, uint64_t offset, std::string_view bytes) override {
        Put(file, bytes, [&](std::string_view part) { FileSystem::WriteAt(file, offset, part); });
    }

    void Rename(const Path& from, const Path& to) override {
        Step(to);
        const bool replaces = FileSystem::Size(to).has_value();
        FileSystem::Rename(from, to);
        if (_unsynced.erase(from) > 0) _unsynced.insert(to);
        // A file that takes the place of another is the one or the other after a power loss, never none: the new one.
        if (_newEntries.erase(from) > 0 && !replaces) _newEntries.insert(to);
    }

private:
    bool Counts(const Path& file) const {
        if (!_scope) return true;
        const auto [scope, path] = std::ranges::mismatch(*_scope, file);
        return scope == _scope->end();
    }

    void Put(const Path& file, std::string_view bytes, const std::function<void(std::string_view)>& write) {
        if (!Counts(file)) return write(bytes);
        _unsynced.insert(file);
        if (!FileSystem::Size(file)) _newEntries.insert(file);
        if (_remaining == 0 || _errorRemaining == 0) write(bytes.substr(0, bytes.size() / 2));
        Step(file);
        write(bytes);
    }

    void Step(const Path& file) {
        if (!Counts(file)) return;
        const bool strikes = _remaining-- == 0;
        const bool errs = _errorRemaining && (*_errorRemaining)-- == 0;
        if (strikes && _fault == Fault::PowerLoss) {
            for (const Path& lost : _unsynced) {
                if (const auto size = FileSystem::Size(lost)) std::filesystem::resize_file(lost, *size / 2);
            }
            for (const Path& entry : _newEntries) std::filesystem::remove(entry);
        }
        if (strikes || errs || (HasStruck() && _fault != Fault::Error)) {
            throw FileError("use", "the disk", std::make_error_code(std::errc::io_error));
        }
    }

    Fault _fault;
    int _remaining;
    std::optional<int> _errorRemaining;
    std::optional<Path> _scope;
    std::set<Path> _unsynced;
    std::set<Path> _newEntries;
};

/// A disk that takes no write of the files whose names start with `prefix`, and every other.
class RefusesWritesTo final : public FileSystem {
public:
    explicit RefusesWritesTo(std::string prefix) : _prefix(std::move(prefix)) {}

    void Write(const Path& file, std::string_view bytes) override { Check(file), FileSystem::Write(file, bytes); }
    void WriteAt(const Path& file, uint64_t offset, std::string_view bytes) override {
        Check(file), FileSystem::WriteAt(file, offset, bytes);
    }
    void Rename(const Path& from, const Path& to) override { Check(to), FileSystem::Rename(from, to); }

private:
    void Check(const Path& file) const {
        if (file.filename().string().starts_with(_prefix)) {
            throw FileError("write", file, std::make_error_code(std::errc::io_error));
        }
    }

    std::string _prefix;
};

}  // namespace vialto::test
