#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "base/files.hpp"
#include "framework/archive/batch_intent.hpp"
#include "framework/archive/batch_planner.hpp"

namespace vialto::nimbra {

/// Where the intent of a data folder stands, as this run knows it.
enum class IntentPhase {
    Absent,      ///< None to complete: each file holds what its archive wrote last.
    Unreadable,  ///< One is on the disk and can't be read yet. It may name any archive, so none is written.
    Kept,        ///< One that was read once archives it names had been read without it: those are not written in this
                 ///< run, for they hold what was before it, and the next launch completes it.
    Awaiting,    ///< One left by an earlier run, its drafts checked, that names archives that this run has not opened:
                 ///< only archives of this app are brought into place, so it is completed once each it names has been
                 ///< opened or deleted. Until then those opened read its drafts, and none it names is written.
    Written,     ///< This run renamed it into place, or an earlier run left it, its archives all opened, and its name
                 ///< may not outlast a power loss yet: no draft moves until its folder has been synced. A run killed
                 ///< before that sync leaves a name that only the page cache holds.
    Durable,     ///< Its name is on the disk: its drafts move into place, and some may have.
};

/// A write that had been carried by an intent that could not be completed whole after all: the disk holds what it held
/// before, and the batches are to be written again.
struct RefusedWrite {
    WritePlan plan;
    UnlandedBatches batches;
    std::string reason;
};

/// Owns the intent of the data folder in use, from its write or the launch's read to its completion. Its phase changes
/// in one place, and only as the table of `MoveTo` allows. What an intent of this run carries lands in memory only once
/// its drafts have moved, and comes back to be written again if it is refused: memory never runs ahead of what the disk
/// will hold. Not thread-safe: `BatchWriter` holds its lock around every call.
class IntentWriter {
public:
    IntentPhase Phase() const { return _phase; }
    /// Whether the intent that it knows, if any, is that of `dataFolder`.
    bool IsOf(const Path& dataFolder) const;

    /// Forgets an intent of another data folder than `dataFolder`: an earlier launch in this process, which is over.
    void LeaveOtherFolders(const Path& dataFolder);

    /// At launch, before an archive of `dataFolder` is read: reads the intent there, unless this run knows it already,
    /// and completes it. An intent that this run wrote is left to the archives' thread. Gives the drafts that the tidy
    /// must keep, or nothing if it must keep all.
    std::optional<std::set<Path>> CompleteAtLaunch(const Path& dataFolder);

    /// Before a write: reads an unreadable intent again, and completes one that is known. Throws `FileError` if it
    /// can't be completed yet. Gives what it carried if it was refused.
    std::optional<RefusedWrite> CompleteBeforeWriting();

    /// Throws `FileError` if the intent stands in the way of `file`.
    void CheckWritable(const Path& file) const;
    /// Throws `FileError` if an intent put in place is still to be completed, as it must be before a joint write or a
    /// write of a preference file.
    void CheckComplete() const;
    /// Throws `FileError` if an intent is on the disk, as none must be before another is written in its place.
    void CheckNoneOnDisk() const;

    /// The drafts of `moves` are written and synced: writes the intent that names them, and then completes it. Once it
    /// is in place, `carried` has happened; it lands in memory when the drafts have moved. Throws `FileError` if the
    /// intent could not be put in place, and then nothing has happened. Gives what it carried if completing it
    /// refused it; a `FileError` of completing it is kept, and the next write completes it.
    std::optional<RefusedWrite> Write(std::vector<DraftMove> moves, WritePlan carried, std::vector<std::string> images,
                                      UnlandedBatches batches);

    /// Whether the intent stands in the way of `file`: it may name it and is not complete.
    bool Blocks(const Path& file) const;
    bool Names(const Path& file) const;
    /// What an intent of this run that is in place puts at `file` once completed, the next launch's completion too;
    /// null if it carries none.
    const std::string* CarriedImage(const Path& file) const;
    /// The intent's own path, once one is known.
    const Path& IntentFile() const { return _intent; }

    /// Offers `read` the draft of `file` that the intent is still to move into place; true if there was one.
    bool ReadDraft(const Path& file, const std::function<void(const Path&)>& read);

    /// Forgets `file`, which is deleted: its draft goes, so that the intent never brings it back.
    void Forgive(const Path& file);

private:
    struct Carried {
        WritePlan plan;
        std::vector<std::string> images;  ///< Of `plan.files`, in their order.
        UnlandedBatches batches;
    };

    /// The one place where the phase changes. Throws `std::logic_error` on a change that the intent's life has not.
    void MoveTo(IntentPhase next);
    /// Reads the intent at `_intent`, trying a passing error again. Throws `FileError` if it stays unreadable.
    std::optional<std::vector<DraftMove>> ReadFromDisk();
    /// Reads an unreadable intent again.
    void ReadAgain();
    /// For the moves of an intent left by an earlier run, none of which was read without it: it is to be completed,
    /// once its name lasts, if every archive it names has been opened, and else awaits them, its drafts checked: those
    /// that the disk can't read yet are checked before any moves. Throws `IntentRefused`, having set it aside.
    void Admit(std::vector<DraftMove> moves);
    /// An awaited intent whose archives have all been opened, or forgiven, is to be completed; true if it is.
    bool StopAwaiting();
    /// Syncs the folder of a written intent, so that its name outlasts a power loss before any draft moves. Throws
    /// `FileError`, and it stays written.
    void MakeDurable();
    /// The files that an awaited intent names and that no archive has claimed, for the log.
    std::string UnclaimedNames() const;
    /// Throws the `FileError` of a write that the intent stands in the way of; the first such write while it awaits
    /// archives also says in the log which.
    [[noreturn]] void WaitsInTheWay() const;
    /// Completes a durable intent: its drafts move, and what it carried lands. Throws `FileError`. One that is refused
    /// is set aside, sets `refused`, and gives what it carried.
    std::optional<RefusedWrite> Complete(bool* refused = nullptr);
    void Clear();

    IntentPhase _phase = IntentPhase::Absent;
    Path _intent;
    std::vector<DraftMove> _moves;
    std::optional<Carried> _carried;
    /// While it is unreadable: the archives read without it.
    std::set<Path> _readWithout;
    /// Why it can't be read or completed yet, for the writes that must wait for it.
    std::error_code _waitReason;
    /// Whether a write has told of the archives that it awaits.
    mutable bool _waitingTold = false;
};

}  // namespace vialto::nimbra
