#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "framework/archive/archive.hpp"

namespace vialto::nimbra {

/// The record with which a batch of archives (see `ArchiveBatch`) says that it has happened, and what a launch does
/// with what an interrupted batch left. Each file's new form, its draft, lies beside it as "name.joint"; the intent,
/// "Preferences/batch.intent", lists them:
///
///     [{"file": "Preferences/shop.prefs", "backup": "Preferences/shop.tmp", "size": 37, "sha256": "9f86d0…"},
///      {"file": "ObjectFiles/record.txt", "backup": "ObjectFiles/record.txt.tmp", "size": 8, "sha256": "…"}]
///
/// with each draft's size and SHA-256 digest as it was when the intent was written. An intent of the earlier form,
/// without them, is still read.
///
/// The data folder is not to be trusted at launch, so an intent brings drafts into place only for archives that this
/// app has: it waits until the app has opened or deleted an archive of each name it lists (see `ClaimArchive`), and
/// brings nothing into place while one of them is unknown, for its files change together or not at all. A name that no
/// archive ever claims is never brought into place. And it brings a draft into its place only if it is sure to be the
/// whole file that the batch wrote: its size and digest match, a preference draft is a whole record file, and in an
/// intent of the earlier form, a draft is not empty and an object draft decodes in its archive's encoding. An intent
/// names only files directly in the folder of preference or object archives, each with the backup that its archive
/// has, and no folder, link or anything else than a file among them; nothing is read or changed through a link. What
/// can't be completed whole is set aside as "*.damaged", with an error in the log, and none of its files moves: they
/// keep what they held before the batch, and saving goes on. An intent larger than any batch writes is not read at all.
/// Every draft is checked before the first one moves, as the files change together or not at all; a draft that is gone
/// has been moved already.
///
/// The first launch in a process for a data folder, before any archive there is read or written, also tidies what
/// nothing will read again: "*.new" files of writes that were cut short, and drafts that no intent still to be
/// completed names. A folder among them can't be removed, and is set aside so that it stands in no write's way.
/// Damaged copies stay for whoever looks into the damage: each may be the only copy of what could not be read, and
/// there is one a file at most, for a newer one takes its place.

/// One file that an intent brings into its place.
struct DraftMove {
    Path file;
    Path backup;
    /// The draft's, as the intent was written; absent in an intent of the earlier form.
    std::optional<uint64_t> size;
    std::optional<std::string> digest;

    Path Draft() const { return file.string() + ".joint"; }
};

/// An intent that can't be completed whole. It has been set aside, and none of its drafts has been moved.
class IntentRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// More than any object archive of this app holds: a draft that claims more is neither read nor written.
inline constexpr uint64_t kLargestObjectDraft = 64 * 1024 * 1024;
/// More than all the drafts of a batch of every archive hold: an intent that names more is not checked.
inline constexpr uint64_t kLargestBatch = 2 * kLargestObjectDraft;

/// The intent's text for `moves`, whose drafts are written and synced: each is read back, and its size and digest are
/// noted in its move too.
std::string Describe(std::vector<DraftMove>& moves, const Path& dataFolder);

/// The moves of the intent in `dataFolder`, or nothing if there is none. Throws `FileError` if it can't be read now,
/// and `IntentRefused`, having set it aside, if it is no intent of this data folder or names a file of no kind of
/// archive that this app has.
std::optional<std::vector<DraftMove>> ReadIntent(const Path& intent, const Path& dataFolder);

/// Notes that this app has the archive at `location`, as opening or deleting it does: from then on, an intent in any
/// data folder may bring a draft into place at the same name in its own folder, such as "Preferences/user.prefs".
/// Thread-safe.
void ClaimArchive(const ArchiveLocation& location);

/// The files that `moves` name and that no archive has claimed yet, in their order.
std::vector<Path> Unclaimed(const std::vector<DraftMove>& moves);

/// Checks every draft as `Finish` does, and moves none. Throws `FileError` when the disk fails; `IntentRefused`, as
/// `Finish` does, having set the intent and its drafts aside.
void CheckDrafts(const Path& intent, const std::vector<DraftMove>& moves);

/// Checks every draft and then brings each into its place, removing its backup first, which would win at load; last
/// it removes the intent. A move whose draft is gone has been done. Throws `FileError` when the disk fails, and may
/// be called again; `IntentRefused` when a draft is not what the batch wrote, or the drafts hold more than
/// `kLargestBatch` together: the intent is then out of play before any draft is set aside.
void Finish(const Path& intent, const std::vector<DraftMove>& moves);

/// Once in a process for each data folder, when its intent has been dealt with and before an archive is read: removes
/// what was left by writes that were cut short. The drafts in `kept` stay, those of an intent that is still to be
/// completed; all stay if it is nothing, for an intent that could not be read may name any.
void TidyLeftovers(const Path& dataFolder, const std::optional<std::set<Path>>& kept);

/// Renames what is at `path`, whatever it is, to "path.damaged", in place of an older copy; beside it, as
/// "path.N.damaged", if a folder was set aside there before. Throws `FileError`.
void SetAside(const Path& path);

}  // namespace vialto::nimbra
