#include "framework/archive/batch_intent.hpp"

#include <algorithm>
#include <array>
#include <mutex>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "base/encoding.hpp"
#include "base/immortal.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "framework/archive/archive.hpp"
#include "framework/archive/data_client.hpp"
#include "framework/archive/object_encodings.hpp"

namespace vialto::nimbra {
namespace {

using Type = FileEntry::Type;

/// Far more than the intent of a batch of every archive, and little enough to read at once.
constexpr uint64_t kLargestIntent = 64 * 1024;
constexpr std::size_t kDigestLength = 64;
/// How many folders set aside from one name are kept side by side before setting another aside fails.
constexpr int kFoldersAside = 8;

/// The folders of the archives that a batch writes.
constexpr std::array kBatchedKinds = {ArchiveKind::Preference, ArchiveKind::Json};

Path DataFolderOf(const Path& file) {
    return file.parent_path().parent_path();
}

std::string NameOf(const Path& file) {
    return file.lexically_relative(DataFolderOf(file)).generic_string();
}

Path AsideOf(const Path& path) {
    return path.string() + ".damaged";
}

/// `key` of an intent's entry, which must be a path under `dataFolder`.
Path PathIn(const Path& dataFolder, const Json& entry, const char* key) {
    const Json& value = entry.at(key);
    if (!value.is_string()) throw IntentRefused(fmt::format("a {} is not a path", key));
    const auto& text = value.get_ref<const std::string&>();
    const Path relative(text);
    if (text.find('\0') != std::string::npos || relative.is_absolute()) {
        throw IntentRefused(fmt::format("the {} {} leads out of the data folder", key, Json(text).dump()));
    }
    return dataFolder / relative;
}

std::vector<DraftMove> Parse(const std::string& text, const Path& dataFolder) {
    const Json list = ParseJson(text);
    if (!list.is_array()) throw IntentRefused("it is not a list");
    FileSystem& disk = Files::System();
    std::vector<DraftMove> moves;
    for (const Json& entry : list) {
        if (!entry.is_object()) throw IntentRefused("an entry is not an object");
        const Path file = PathIn(dataFolder, entry, "file");
        const auto location = ArchiveLocation::OfFile(dataFolder, file);
        if (!location) throw IntentRefused(fmt::format("{} is no archive's file", entry.at("file").dump()));
        if (PathIn(dataFolder, entry, "backup") != location->backup) {
            throw IntentRefused(fmt::format("the backup of {} is not {}", NameOf(file), entry.at("backup").dump()));
        }
        // The folder is one of the data folder's own, and not a link that leads elsewhere.
        if (const auto folder = disk.Examine(file.parent_path()); folder && folder->type != Type::Folder) {
            throw IntentRefused(fmt::format("{} is not a folder", NameOf(file.parent_path())));
        }
        DraftMove move{location->file, location->backup};
        if (entry.contains("size") || entry.contains("sha256")) {
            const Json& size = entry.at("size");
            const Json& digest = entry.at("sha256");
            if (!size.is_number_unsigned() || !digest.is_string() ||
                digest.get_ref<const std::string&>().size() != kDigestLength) {
                throw IntentRefused(fmt::format("the size or digest of {} is malformed", NameOf(file)));
            }
            move.size = size.get<uint64_t>();
            move.digest = digest.get<std::string>();
        }
        moves.push_back(std::move(move));
    }
    return moves;
}

/// What the launch sets aside may stay if that fails: it is refused again at the next launch.
void TrySetAside(const Path& path) {
    try {
        SetAside(path);
    } catch (const FileError& error) {
        Log::Error(error.what());
    }
}

[[noreturn]] void Refuse(const Path& intent, std::string_view reason) {
    TrySetAside(intent);
    throw IntentRefused(fmt::format("{} is set aside as {}: {}", intent.filename().string(),
                                    AsideOf(intent).filename().string(), reason));
}

/// Why the draft of `move` may not take the file's place, if it may not.
std::optional<std::string> ProblemWith(const DraftMove& move) {
    FileSystem& disk = Files::System();
    const std::string name = NameOf(move.file);
    for (const Path& path : {move.file, move.backup}) {
        if (const auto entry = disk.Examine(path); entry && entry->type != Type::File) {
            return fmt::format("{} is not a file", NameOf(path));
        }
    }
    const auto draft = disk.Examine(move.Draft());
    if (!draft) return std::nullopt;  // Moved already.
    if (draft->type != Type::File) return fmt::format("the draft of {} is not a file", name);
    // A draft that another name leads to, perhaps outside the data folder, would make that file the archive's own,
    // and the archive's later writes in place would land there.
    if (draft->names > 1) return fmt::format("the draft of {} is another name of some file", name);
    const auto location = ArchiveLocation::OfFile(DataFolderOf(move.file), move.file);
    if (!location) return fmt::format("{} is no archive's file", name);
    const bool isPreference = location->kind == ArchiveKind::Preference;
    if (draft->size > (isPreference ? DataClient::kMaxFileSize : kLargestObjectDraft)) {
        return fmt::format("the draft of {} is too large: {} bytes", name, draft->size);
    }
    if (move.size && draft->size != *move.size) {
        return fmt::format("the draft of {} holds {} bytes, not {}", name, draft->size, *move.size);
    }
    // Without a digest, an empty draft can't be told from one that was cut before anything was written.
    if (!move.size && draft->size == 0) return fmt::format("the draft of {} is empty", name);

    const std::string bytes = disk.Read(move.Draft());
    if (move.digest && Sha256Hex(bytes) != *move.digest) {
        return fmt::format("the draft of {} does not hold what was written", name);
    }
    if (isPreference) {
        const DataClient::FileHandle records = DataClient::Bytes2FileHandle(bytes);
        if (records.occurError || records.fileLength != bytes.size()) {
            return fmt::format("the draft of {} is no whole record file", name);
        }
    } else if (!move.digest && !DecodesWhole(location->kind, bytes)) {
        return fmt::format("the draft of {} is no whole value", name);
    }
    return std::nullopt;
}

/// For an intent none of whose drafts may move: it goes, and then what would stand in the way of later writes. The
/// intent goes first and for sure: left behind with some of its drafts gone, it would take them for moved and move the
/// rest.
[[noreturn]] void RefuseDrafts(const Path& intent, const std::vector<DraftMove>& moves, const std::string& reason) {
    FileSystem& disk = Files::System();
    // A `FileError` leaves the drafts as they were, to be refused again.
    if (disk.Examine(intent)) SetAside(intent);
    for (const DraftMove& move : moves) {
        if (disk.Examine(move.Draft())) TrySetAside(move.Draft());
        for (const Path& path : {move.file, move.backup}) {
            if (const auto entry = disk.Examine(path); entry && entry->type != Type::File) TrySetAside(path);
        }
    }
    throw IntentRefused(fmt::format("{} is set aside as {}: {}", intent.filename().string(),
                                    AsideOf(intent).filename().string(), reason));
}

/// What the drafts that are still to move claim to hold together, as far as the intent and the disk tell.
uint64_t ClaimedBytes(const std::vector<DraftMove>& moves) {
    uint64_t total = 0;
    for (const DraftMove& move : moves) {
        const auto draft = Files::System().Examine(move.Draft());
        total += std::max(move.size.value_or(0), draft ? draft->size : 0);
    }
    return total;
}

/// The names of the archives that this app has opened, each as a path in the data folder.
struct Claims {
    std::mutex mutex;
    std::set<std::string, std::less<>> names;
};

Claims& Claimed() {
    static Immortal<Claims> claims;
    return *claims;
}

/// The drafts of `moves` that are still to move, once every one has been checked.
std::vector<const DraftMove*> CheckedDue(const Path& intent, const std::vector<DraftMove>& moves) {
    // Before any is read: a crafted intent must not keep the launch hashing for minutes.
    if (const uint64_t claimed = ClaimedBytes(moves); claimed > kLargestBatch) {
        RefuseDrafts(intent, moves, fmt::format("its drafts hold more than any batch, {} bytes", claimed));
    }
    std::vector<const DraftMove*> due;
    std::set<Path> named;
    for (const DraftMove& move : moves) {
        // A file that a batch saved twice has one draft, the later save's, which both entries describe.
        if (!named.insert(move.file).second) continue;
        if (const auto problem = ProblemWith(move)) RefuseDrafts(intent, moves, *problem);
        if (Files::System().Examine(move.Draft())) due.push_back(&move);
    }
    return due;
}

struct Tidied {
    std::mutex mutex;
    std::set<Path> dataFolders;
};

bool IsFirstLaunchIn(const Path& dataFolder) {
    static Immortal<Tidied> tidied;
    const std::scoped_lock lock(tidied->mutex);
    return tidied->dataFolders.insert(dataFolder).second;
}

/// Removes `path`, or sets it aside if it is a folder or the like, which can't be removed and would stand in the way.
void Clear(const Path& path, Type type) {
    if (type == Type::File || type == Type::Link) {
        Files::System().Remove(path);  // A link itself, not what it leads to.
    } else {
        TrySetAside(path);
    }
}

}  // namespace

std::string Describe(std::vector<DraftMove>& moves, const Path& dataFolder) {
    FileSystem& disk = Files::System();
    Json list = Json::array();
    for (DraftMove& move : moves) {
        const std::string draft = disk.Read(move.Draft());
        move.size = draft.size();
        move.digest = Sha256Hex(draft);
        list.push_back({{"file", move.file.lexically_relative(dataFolder).generic_string()},
                        {"backup", move.backup.lexically_relative(dataFolder).generic_string()},
                        {"size", *move.size},
                        {"sha256", *move.digest}});
    }
    return DumpJson(list);
}

std::optional<std::vector<DraftMove>> ReadIntent(const Path& intent, const Path& dataFolder) {
    FileSystem& disk = Files::System();
    // Nothing is looked up through a link in place of the folder: the first launch's tidying tells of it.
    if (const auto folder = disk.Examine(intent.parent_path()); !folder || folder->type != Type::Folder) {
        return std::nullopt;
    }
    const auto entry = disk.Examine(intent);
    if (!entry) return std::nullopt;
    if (entry->type != Type::File) Refuse(intent, "it is not a file");
    if (entry->size > kLargestIntent)
        Refuse(intent, fmt::format("it is larger than any intent, {} bytes", entry->size));
    const std::string text = disk.Read(intent);
    try {
        return Parse(text, dataFolder);
    } catch (const FileError&) {
        throw;  // The disk's, which may pass: the intent stays, to be read again.
    } catch (const std::exception& error) {
        Refuse(intent, error.what());
    }
}

void ClaimArchive(const ArchiveLocation& location) {
    Claims& claims = Claimed();
    const std::scoped_lock lock(claims.mutex);
    claims.names.insert(NameOf(location.file));
}

std::vector<Path> Unclaimed(const std::vector<DraftMove>& moves) {
    Claims& claims = Claimed();
    const std::scoped_lock lock(claims.mutex);
    std::vector<Path> unclaimed;
    for (const DraftMove& move : moves) {
        if (!claims.names.contains(NameOf(move.file))) unclaimed.push_back(move.file);
    }
    return unclaimed;
}

void CheckDrafts(const Path& intent, const std::vector<DraftMove>& moves) {
    CheckedDue(intent, moves);
}

void Finish(const Path& intent, const std::vector<DraftMove>& moves) {
    FileSystem& disk = Files::System();
    // Every draft is checked before one moves, so that the files change together or not at all.
    if (!disk.Examine(intent)) {
        // Removed once every draft had moved, or set aside by a refusal that was cut short: what is left may not move.
        if (std::ranges::any_of(moves, [&](const DraftMove& move) { return disk.Examine(move.Draft()).has_value(); })) {
            RefuseDrafts(intent, moves, "it was set aside before all of its drafts were");
        }
        disk.Sync(intent.parent_path());
        return;
    }
    const std::vector<const DraftMove*> due = CheckedDue(intent, moves);
    for (const DraftMove* move : due) {
        // The backup would win at load, so it goes first.
        disk.Remove(move->backup);
        disk.Rename(move->Draft(), move->file);
    }
    // Every folder of the intent, not only those of the drafts moved now: a move of an earlier try whose sync failed
    // must last too before the intent goes, or a power loss would undo it alone.
    std::set<Path> folders;
    for (const DraftMove& move : moves) folders.insert(move.file.parent_path());
    for (const Path& folder : folders) disk.Sync(folder);
    disk.Remove(intent);
    disk.Sync(intent.parent_path());
}

void TidyLeftovers(const Path& dataFolder, const std::optional<std::set<Path>>& kept) {
    if (!IsFirstLaunchIn(dataFolder)) return;
    FileSystem& disk = Files::System();
    int removed = 0;
    for (const ArchiveKind kind : kBatchedKinds) {
        const Path folder = dataFolder / ArchiveLocation::FolderName(kind);
        try {
            const auto entry = disk.Examine(folder);
            if (!entry) continue;
            if (entry->type != Type::Folder) {
                Log::Error(
                    fmt::format("{} in the data folder is not a folder: unfinished writes in it are left as they are",
                                folder.filename().string()));
                continue;
            }
            for (const Path& path : disk.Entries(folder)) {
                const std::string extension = path.extension().string();
                const auto found = disk.Examine(path);
                if (!found) continue;
                const bool stray = extension == ".new" || (extension == ".joint" && kept && !kept->contains(path));
                if (!stray) continue;
                Clear(path, found->type);
                ++removed;
            }
        } catch (const FileError& error) {
            Log::Error(error.what());  // What is left is tidied at the next launch.
        }
    }
    if (removed > 0) Log::Info(fmt::format("Tidied {} leftovers of cut writes", removed));
}

void SetAside(const Path& path) {
    FileSystem& disk = Files::System();
    // A rename can't put anything in place of a folder set aside before, and what is in it may be someone's: this goes
    // beside it. Left where it stands, a folder at a draft's name would fail every batch of its archive, in every run.
    Path aside = AsideOf(path);
    auto older = disk.Examine(aside);
    for (int other = 1; older && older->type == Type::Folder && other <= kFoldersAside; ++other) {
        aside = fmt::format("{}.{}.damaged", path.string(), other);
        older = disk.Examine(aside);
    }
    if (older && older->type != Type::Folder) disk.Remove(aside);
    disk.Rename(path, aside);
    disk.Sync(path.parent_path());
}

}  // namespace vialto::nimbra
