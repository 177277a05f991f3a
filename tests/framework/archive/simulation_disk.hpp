// A disk in memory for the simulation of a game's life: it keeps apart what a power loss would keep and what it would
// not, fails or cuts any call on cue, and notes every change that would land outside the data folder.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/files.hpp"

namespace vialto::test {

/// How the call numbered `at` goes wrong.
enum class Strike {
    None,
    Passing,    ///< It fails, a write half-way; later calls work.
    Lasting,    ///< It and every later call that would change the disk fail; reads work.
    Kill,       ///< The process ends in it, a write half-way: every later call fails.
    PowerLoss,  ///< As `Kill`, and at the next launch the disk holds only what had to last (see `LoseThePower`).
};

/// Everything under `root` lives in memory. A path elsewhere, such as the assets, is read from the real disk and may
/// not be changed. Of the tree, only the data folder of the running launch (`Launch`) can be changed; one of an ended
/// launch refuses every call, as its process is gone. Faults strike only calls on the archives' own folders, so that
/// the count is the same in every run of one seed, whatever the stand-ins' threads do. From any thread.
class SimulatedDisk final : public FileSystem {
public:
    explicit SimulatedDisk(Path root) : _root(std::move(root)) { MakeFolder(_root); }

    /// From now on `folder`, under the root, is the live data folder, holding what `from` held, or nothing.
    void Launch(const Path& folder, const std::optional<Path>& from) {
        const std::scoped_lock lock(_mutex);
        _live = folder.lexically_normal();
        _strike = Strike::None;
        _struck = false;
        _ended = false;
        _calls = 0;
        _log.clear();
        if (from) {
            std::map<Path, Entry> copied;
            for (const auto& [path, entry] : _now) {
                if (!IsUnder(path, *from)) continue;
                Entry copy = entry;
                if (copy.inode) copy.inode = std::make_shared<Inode>(*copy.inode);
                copied[*_live / path.lexically_relative(*from)] = std::move(copy);
            }
            for (auto& [path, entry] : copied) _now[path] = _lasting[path] = std::move(entry);
        }
        MakeFolder(*_live);
    }

    /// The call numbered `at` from now, counted from 0, goes wrong in the way of `strike`.
    void Arm(Strike strike, int at) {
        const std::scoped_lock lock(_mutex);
        _strike = strike;
        _strikeAt = _calls + at;
    }

    /// The process has ended: every later call fails, and no fault struck.
    void End() {
        const std::scoped_lock lock(_mutex);
        _log.push_back("ended");
        _ended = true;
    }

    /// The process ends between two calls.
    void Kill() {
        const std::scoped_lock lock(_mutex);
        _log.push_back("killed");
        _strike = Strike::Kill;
        _struck = true;
    }

    bool HasStruck() const {
        const std::scoped_lock lock(_mutex);
        return _struck;
    }
    bool IsDead() const {
        const std::scoped_lock lock(_mutex);
        return _ended || (_struck && (_strike == Strike::Kill || _strike == Strike::PowerLoss));
    }
    Strike Armed() const {
        const std::scoped_lock lock(_mutex);
        return _strike;
    }
    /// The calls counted in this launch, numbered, each "number call path", the one that struck marked.
    std::vector<std::string> CallLog() const {
        const std::scoped_lock lock(_mutex);
        return _log;
    }

    /// The calls counted so far in this launch.
    int Calls() const {
        const std::scoped_lock lock(_mutex);
        return _calls;
    }

    /// What a power loss keeps: each name as its folder was last synced, with a random part of the renames and
    /// removals since, in the order they were made; and of each file that was written since its last sync, what the
    /// sync kept, all that was written, or half of it. With `keepsLeast`, the least of that: only what had to last.
    void LoseThePower(std::mt19937_64& chance, bool keepsLeast = false) {
        const std::scoped_lock lock(_mutex);
        std::vector<std::shared_ptr<Inode>> inodes;
        for (auto* names : {&_now, &_lasting}) {
            for (const auto& [path, entry] : *names) {
                if (entry.inode) inodes.push_back(entry.inode);
            }
        }
        for (const auto& inode : inodes) {
            if (inode->data == inode->lasting) continue;
            switch (keepsLeast ? 0 : std::uniform_int_distribution(0, 2)(chance)) {
                case 0:
                    inode->data = inode->lasting;
                    break;
                case 1:
                    inode->data.resize(inode->data.size() / 2);
                    break;
                default:
                    break;
            }
            inode->lasting = inode->data;
        }
        std::map<Path, Entry> names = _lasting;
        const auto kept = keepsLeast ? 0 : std::uniform_int_distribution<std::size_t>(0, _unsynced.size())(chance);
        for (std::size_t index = 0; index < kept; ++index) Apply(names, _unsynced[index]);
        _now = _lasting = std::move(names);
        _unsynced.clear();
    }

    /// Each change that would have landed outside the live data folder, refused: "call path".
    std::vector<std::string> Trespasses() const {
        const std::scoped_lock lock(_mutex);
        return _trespasses;
    }

    // For planting leftovers and reading what lies there, past every fault, as a hand would.
    void Plant(const Path& file, std::string_view bytes, std::chrono::seconds age = {}) {
        const std::scoped_lock lock(_mutex);
        SetLasting(file, Entry{FileEntry::Type::File, std::make_shared<Inode>(std::string(bytes)), {}, age});
    }
    void PlantLink(const Path& at, const Path& target) {
        const std::scoped_lock lock(_mutex);
        SetLasting(at, Entry{FileEntry::Type::Link, nullptr, target, {}});
    }
    /// Another name of the file at `file`.
    void PlantHardLink(const Path& at, const Path& file) {
        const std::scoped_lock lock(_mutex);
        SetLasting(at, _now.at(file.lexically_normal()));
    }
    void PlantFolder(const Path& folder) {
        const std::scoped_lock lock(_mutex);
        MakeFolder(folder.lexically_normal());
    }
    std::optional<std::string> Peek(const Path& file) const {
        const std::scoped_lock lock(_mutex);
        const auto found = _now.find(file.lexically_normal());
        if (found == _now.end() || !found->second.inode) return std::nullopt;
        return found->second.inode->data;
    }
    /// Whether what is at `path` now, or that nothing is, would outlast a power loss.
    bool Lasts(const Path& path) const {
        const std::scoped_lock lock(_mutex);
        const auto now = _now.find(path.lexically_normal());
        const auto lasting = _lasting.find(path.lexically_normal());
        if (now == _now.end() || lasting == _lasting.end()) return now == _now.end() && lasting == _lasting.end();
        const auto& inode = now->second.inode;
        return inode == lasting->second.inode && (!inode || inode->data == inode->lasting);
    }
    bool Holds(const Path& path) const {
        const std::scoped_lock lock(_mutex);
        return _now.contains(path.lexically_normal());
    }

    // The seam.
    std::optional<uint64_t> Size(const Path& given) override {
        const Path file = given.lexically_normal();
        const std::scoped_lock lock(_mutex);
        if (!IsUnder(file, _root)) return FileSystem::Size(file);
        Step("size", file, false);
        const Entry* entry = Find(Resolve(file, true));
        if (!entry) return std::nullopt;
        return entry->inode ? entry->inode->data.size() : 0;
    }

    std::string Read(const Path& given) override {
        const Path file = given.lexically_normal();
        const std::scoped_lock lock(_mutex);
        if (!IsUnder(file, _root)) return FileSystem::Read(file);
        Step("read", file, false);
        const Entry* entry = Find(Resolve(file, true));
        if (!entry) Fail("open", file, std::errc::no_such_file_or_directory);
        if (!entry->inode) Fail("read", file, std::errc::is_a_directory);
        return entry->inode->data;
    }

    std::vector<Path> List(const Path& given) override {
        const Path folder = given.lexically_normal();
        const std::scoped_lock lock(_mutex);
        if (!IsUnder(folder, _root)) return FileSystem::List(folder);
        Step("list", folder, false);
        std::vector<Path> files;
        const Path real = Resolve(folder, true);
        for (const auto& [path, entry] : _now) {
            if (path.parent_path() != real) continue;
            const Entry* target = Find(Resolve(folder / path.filename(), true));
            if (target && target->type == FileEntry::Type::File) files.push_back(folder / path.filename());
        }
        return files;
    }

    std::optional<FileEntry> Examine(const Path& given) override {
        const Path path = given.lexically_normal();
        const std::scoped_lock lock(_mutex);
        if (!IsUnder(path, _root)) return FileSystem::Examine(path);
        Step("examine", path, false);
        const Entry* entry = Find(Resolve(path, false));
        if (!entry) return std::nullopt;
        const auto names = std::ranges::count_if(
            _now, [&](const auto& named) { return entry->inode && named.second.inode == entry->inode; });
        return FileEntry{entry->type, entry->inode ? entry->inode->data.size() : 0,
                         static_cast<uint64_t>(std::max<std::ptrdiff_t>(names, 1)), entry->age};
    }

    std::vector<Path> Entries(const Path& given) override {
        const Path folder = given.lexically_normal();
        const std::scoped_lock lock(_mutex);
        if (!IsUnder(folder, _root)) return FileSystem::Entries(folder);
        Step("entries", folder, false);
        std::vector<Path> entries;
        const Path real = Resolve(folder, true);
        for (const auto& [path, entry] : _now) {
            if (path.parent_path() == real && path != real) entries.push_back(folder / path.filename());
        }
        return entries;
    }

    /// As the real disk: the file is made new, whatever stood at its name.
    void Write(const Path& given, std::string_view bytes) override {
        const Path file = given.lexically_normal();
        const std::scoped_lock lock(_mutex);
        const Path real = Resolve(file, false);
        Guard("write", file, real);
        const Entry* standing = Find(real);
        if (standing && standing->type == FileEntry::Type::Folder) Fail("replace", file, std::errc::is_a_directory);
        if (!Find(real.parent_path())) Fail("open", file, std::errc::no_such_file_or_directory);
        const bool strikes = Enter("write", file, true);
        auto inode = std::make_shared<Inode>();
        Change(real, Entry{FileEntry::Type::File, inode, {}, {}});
        inode->data = strikes ? bytes.substr(0, bytes.size() / 2) : bytes;
        if (strikes) Fail("write", file, std::errc::io_error);
    }

    /// Through a link at the name, as the real disk.
    void WriteAt(const Path& given, uint64_t offset, std::string_view bytes) override {
        const Path file = given.lexically_normal();
        const std::scoped_lock lock(_mutex);
        const Path real = Resolve(file, true);
        Guard("write", file, real);
        const bool strikes = Enter("write at", file, true);
        Entry* entry = Find(real);
        if (entry && !entry->inode) Fail("open", file, std::errc::is_a_directory);
        if (!entry) {
            if (!Find(real.parent_path())) Fail("open", file, std::errc::no_such_file_or_directory);
            Change(real, Entry{FileEntry::Type::File, std::make_shared<Inode>(), {}, {}});
            entry = Find(real);
        }
        const std::shared_ptr<Inode> inode = entry->inode;
        const auto put = [&](std::string_view part) {
            if (inode->data.size() < offset + part.size()) inode->data.resize(offset + part.size());
            inode->data.replace(offset, part.size(), part);
        };
        put(strikes ? bytes.substr(0, bytes.size() / 2) : bytes);
        if (strikes) Fail("write", file, std::errc::io_error);
    }

    void Sync(const Path& given) override {
        const Path path = given.lexically_normal();
        const std::scoped_lock lock(_mutex);
        if (!IsUnder(path, _root)) return;
        const Path real = Resolve(path, true);
        Step("sync", path, true);
        const Entry* entry = Find(real);
        if (!entry) Fail("open", path, std::errc::no_such_file_or_directory);
        if (entry->inode) {
            entry->inode->lasting = entry->inode->data;
            return;
        }
        // A folder's sync makes its own names last, and drops them from the renames that a power loss may undo.
        std::erase_if(_lasting, [&](const auto& named) { return named.first.parent_path() == real; });
        for (const auto& [name, child] : _now) {
            if (name.parent_path() == real && name != real) _lasting[name] = child;
        }
        for (NameChange& change : _unsynced) {
            std::erase_if(change, [&](const auto& part) { return part.first.parent_path() == real; });
        }
        std::erase_if(_unsynced, [](const NameChange& change) { return change.empty(); });
    }

    void Rename(const Path& givenFrom, const Path& givenTo) override {
        const Path from = givenFrom.lexically_normal();
        const Path to = givenTo.lexically_normal();
        const std::scoped_lock lock(_mutex);
        const Path realFrom = Resolve(from, false);
        const Path realTo = Resolve(to, false);
        Guard("rename", from, realFrom);
        Guard("rename", to, realTo);
        Step("rename to", to, true);
        const Entry* moving = Find(realFrom);
        if (!moving) Fail("replace", to, std::errc::no_such_file_or_directory);
        if (!Find(realTo.parent_path())) Fail("replace", to, std::errc::no_such_file_or_directory);
        if (realFrom == realTo) return;
        if (IsUnder(realTo, realFrom)) Fail("replace", to, std::errc::invalid_argument);
        if (const Entry* standing = Find(realTo)) {
            const bool folders = standing->type == FileEntry::Type::Folder;
            if (folders != (moving->type == FileEntry::Type::Folder)) {
                Fail("replace", to, folders ? std::errc::is_a_directory : std::errc::not_a_directory);
            }
            if (folders && HasChildren(realTo)) Fail("replace", to, std::errc::directory_not_empty);
        }
        NameChange change;
        change.emplace_back(realTo, *moving);
        change.emplace_back(realFrom, std::nullopt);
        // A folder takes what is in it along.
        for (const auto& [name, entry] : _now) {
            if (name != realFrom && IsUnder(name, realFrom)) {
                change.emplace_back(name, std::nullopt);
                change.emplace_back(realTo / name.lexically_relative(realFrom), entry);
            }
        }
        Apply(_now, change);
        _unsynced.push_back(std::move(change));
    }

    void Remove(const Path& given) override {
        const Path file = given.lexically_normal();
        const std::scoped_lock lock(_mutex);
        const Path real = Resolve(file, false);
        Guard("remove", file, real);
        Step("remove", file, true);
        const Entry* entry = Find(real);
        if (!entry) return;
        if (entry->type == FileEntry::Type::Folder) Fail("remove", file, std::errc::is_a_directory);
        Change(real, std::nullopt);
    }

    void CreateFolders(const Path& given) override {
        const Path folder = given.lexically_normal();
        const std::scoped_lock lock(_mutex);
        Guard("create", folder, Resolve(folder, true));
        Step("create", folder, true);
        Path made;
        for (const Path& part : folder) {
            made /= part;
            const Path real = Resolve(made, true);
            const Entry* entry = Find(real);
            if (!entry) {
                if (!IsUnder(real, *_live)) Fail("create", folder, std::errc::permission_denied);
                MakeFolder(real);
            } else if (entry->type != FileEntry::Type::Folder) {
                Fail("create", folder, std::errc::file_exists);
            }
        }
    }

private:
    struct Inode {
        std::string data;
        std::string lasting;  ///< What a power loss keeps for sure: the data as of the last sync.
    };
    struct Entry {
        FileEntry::Type type;
        std::shared_ptr<Inode> inode;  ///< A file's; shared by the names of a file that has several.
        Path target;                   ///< A link's.
        std::chrono::seconds age;
    };
    /// The names that one call sets (an entry) or removes (none), together.
    using NameChange = std::vector<std::pair<Path, std::optional<Entry>>>;

    static bool IsUnder(const Path& path, const Path& folder) {
        const auto [inFolder, inPath] = std::ranges::mismatch(folder, path);
        return inFolder == folder.end();
    }

    [[noreturn]] static void Fail(std::string_view action, const Path& path, std::errc code) {
        throw FileError(action, path, std::make_error_code(code));
    }

    static void Apply(std::map<Path, Entry>& names, const NameChange& change) {
        for (const auto& [name, entry] : change) {
            if (entry) {
                names[name] = *entry;
            } else {
                names.erase(name);
            }
        }
    }

    /// Folders are taken to last once made: the game makes each once, long before anything in it matters.
    void MakeFolder(const Path& folder) {
        for (Path made; const Path& part : folder) {
            made /= part;
            if (!_now.contains(made)) _now[made] = _lasting[made] = Entry{FileEntry::Type::Folder, nullptr, {}, {}};
        }
    }

    void SetLasting(const Path& path, Entry entry) {
        const Path name = path.lexically_normal();
        MakeFolder(name.parent_path());
        if (entry.inode) entry.inode->lasting = entry.inode->data;
        _now[name] = _lasting[name] = std::move(entry);
    }

    void Change(const Path& name, std::optional<Entry> entry) {
        NameChange change{{name, std::move(entry)}};
        Apply(_now, change);
        _unsynced.push_back(std::move(change));
    }

    bool HasChildren(const Path& folder) const {
        return std::ranges::any_of(_now, [&](const auto& named) { return named.first.parent_path() == folder; });
    }

    Entry* Find(const Path& real) {
        const auto found = _now.find(real);
        return found == _now.end() ? nullptr : &found->second;
    }

    /// The path with every link on its way followed, and the last one too if `followLast`.
    Path Resolve(const Path& path, bool followLast) const {
        Path resolved;
        std::vector<Path> parts(path.begin(), path.end());
        for (std::size_t index = 0, hops = 0; index < parts.size(); ++index) {
            Path next = resolved / parts[index];
            const auto found = _now.find(next);
            const bool last = index + 1 == parts.size();
            if (found != _now.end() && found->second.type == FileEntry::Type::Link && (!last || followLast)) {
                if (++hops > 40) Fail("open", path, std::errc::too_many_symbolic_link_levels);
                const Path& target = found->second.target;
                next = (target.is_absolute() ? target : resolved / target).lexically_normal();
                // The rest of the way goes on from where the link leads.
                std::vector<Path> rest(next.begin(), next.end());
                rest.insert(rest.end(), parts.begin() + static_cast<std::ptrdiff_t>(index) + 1, parts.end());
                parts = std::move(rest);
                resolved.clear();
                index = static_cast<std::size_t>(-1);
                continue;
            }
            resolved = std::move(next);
        }
        return resolved;
    }

    /// A change may land only in the live data folder; what an ended launch's threads still try is refused.
    void Guard(std::string_view call, const Path& given, const Path& real) {
        if (IsUnder(given, _root) && !(_live && IsUnder(given, *_live))) {
            Fail(call, given, std::errc::io_error);
        }
        if (!_live || !IsUnder(real, *_live)) {
            _trespasses.push_back(std::string(call) + " " + given.string() + " -> " + real.string());
            Fail(call, given, std::errc::permission_denied);
        }
    }

    bool Counts(const Path& path) const {
        if (!_live) return false;
        return IsUnder(path, *_live / "Preferences") || IsUnder(path, *_live / "ObjectFiles");
    }

    /// Counts the call, and throws if it is refused. True if it is the one that strikes: the caller does half its work,
    /// if any, and fails.
    bool Enter(std::string_view call, const Path& path, bool changes) {
        if (IsUnder(path, _root) && !(_live && IsUnder(path, *_live))) Fail("use", path, std::errc::io_error);
        if (_ended) Fail("use", path, std::errc::io_error);
        if (!Counts(path)) return false;
        const bool strikes = _strike != Strike::None && !_struck && _calls == _strikeAt;
        _log.push_back(fmt::format("{} {} {}{}", _calls, call, path.lexically_relative(*_live).string(),
                                   strikes ? " STRUCK" : ""));
        ++_calls;
        if (strikes) return _struck = true;
        const bool dead = _struck && (_strike == Strike::Kill || _strike == Strike::PowerLoss);
        if (dead || (_struck && _strike == Strike::Lasting && changes)) Fail("use", path, std::errc::io_error);
        return false;
    }

    void Step(std::string_view call, const Path& path, bool changes) {
        if (Enter(call, path, changes)) Fail("use", path, std::errc::io_error);
    }

    const Path _root;
    mutable std::mutex _mutex;
    std::optional<Path> _live;
    std::map<Path, Entry> _now;
    std::map<Path, Entry> _lasting;
    std::vector<NameChange> _unsynced;
    std::vector<std::string> _trespasses;
    std::vector<std::string> _log;
    Strike _strike = Strike::None;
    int _strikeAt = 0;
    bool _struck = false;
    bool _ended = false;
    int _calls = 0;
};

}  // namespace vialto::test
