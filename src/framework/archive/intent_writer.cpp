#include "framework/archive/intent_writer.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/log.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/preference_file.hpp"

namespace vialto::nimbra {
namespace {

/// A read error that passes, such as one EIO, must not keep a batch from being completed.
constexpr int kReadAttempts = 3;

/// Says that an intent was refused: its batches don't land, and the archives keep what the disk holds.
void LogRefused(const IntentRefused& error) {
    Log::Error(
        fmt::format("The changes that were being written to archives together can't be completed, and the "
                    "archives keep what they held before: {}",
                    error.what()));
}

Path DataFolderOf(const Path& file) {
    return file.parent_path().parent_path();
}

Path IntentIn(const Path& dataFolder) {
    return dataFolder / "Preferences" / "batch.intent";
}

const char* NameOf(IntentPhase phase) {
    switch (phase) {
        case IntentPhase::Absent:
            return "absent";
        case IntentPhase::Unreadable:
            return "unreadable";
        case IntentPhase::Kept:
            return "kept";
        case IntentPhase::Awaiting:
            return "awaiting";
        case IntentPhase::Written:
            return "written";
        case IntentPhase::Durable:
            return "durable";
    }
    return "?";
}

bool MayMove(IntentPhase from, IntentPhase to) {
    using enum IntentPhase;
    if (to == Absent) return true;  // Completed, refused, forgotten, or gone from the disk.
    switch (from) {
        case Absent:
            return to == Unreadable || to == Awaiting || to == Written;
        case Unreadable:
            return to == Awaiting || to == Written || to == Kept;
        case Awaiting:
            return to == Written;
        case Written:
            return to == Durable;
        case Kept:
        case Durable:
            return false;
    }
    return false;
}

}  // namespace

void IntentWriter::MoveTo(IntentPhase next) {
    if (!MayMove(_phase, next)) {
        throw std::logic_error(fmt::format("An intent can't become {} once {}", NameOf(next), NameOf(_phase)));
    }
    _phase = next;
    if (next == IntentPhase::Absent) {
        _moves.clear();
        _carried.reset();
        _readWithout.clear();
    }
}

bool IntentWriter::IsOf(const Path& dataFolder) const {
    return !_intent.empty() && DataFolderOf(_intent) == dataFolder;
}

void IntentWriter::LeaveOtherFolders(const Path& dataFolder) {
    if (!_intent.empty() && DataFolderOf(_intent) != dataFolder) {
        MoveTo(IntentPhase::Absent);
        _intent.clear();
    }
}

std::optional<std::vector<DraftMove>> IntentWriter::ReadFromDisk() {
    for (int attempt = 1;; ++attempt) {
        try {
            return ReadIntent(_intent, DataFolderOf(_intent));
        } catch (const FileError& error) {
            if (attempt == kReadAttempts) throw;
        }
    }
}

std::optional<std::set<Path>> IntentWriter::CompleteAtLaunch(const Path& dataFolder) {
    LeaveOtherFolders(dataFolder);
    bool due = false;  // Left by an earlier run, and to be completed now.
    if (_phase == IntentPhase::Unreadable) {
        ReadAgain();
    } else if (_phase == IntentPhase::Absent) {
        _intent = IntentIn(dataFolder);
        try {
            if (auto moves = ReadFromDisk()) Admit(std::move(*moves));
        } catch (const IntentRefused& error) {
            MoveTo(IntentPhase::Absent);
            LogRefused(error);
        } catch (const FileError& error) {
            _waitReason = error.Code();
            MoveTo(IntentPhase::Unreadable);
            Log::Error(fmt::format(
                "{} can't be read: no archive of the data folder is written until it can, and it is read again "
                "before each archive is: {}",
                _intent.filename().string(), error.what()));
        }
        due = _phase == IntentPhase::Written;
    }
    if (StopAwaiting()) due = true;
    if (due) {
        const std::size_t count = _moves.size();
        try {
            MakeDurable();
            bool refused = false;
            Complete(&refused);
            if (!refused) {
                Log::Warning(
                    fmt::format("The changes that were being written to {} archives together are completed", count));
            }
        } catch (const FileError& error) {
            Log::Error(fmt::format("The changes that were being written to archives together are not completed yet: {}",
                                   error.what()));
        }
    }
    // An intent of this run is completed on the archives' thread, after its name is synced; the loads read its drafts.
    if (_phase == IntentPhase::Unreadable) return std::nullopt;
    std::set<Path> drafts;
    for (const DraftMove& move : _moves) drafts.insert(move.Draft());
    return drafts;
}

void IntentWriter::Admit(std::vector<DraftMove> moves) {
    const std::vector<Path> unclaimed = Unclaimed(moves);
    if (unclaimed.empty()) {
        _moves = std::move(moves);
        MoveTo(IntentPhase::Written);
        return;
    }
    try {
        // Now, before an archive that it names reads its draft: memory must not take what would be refused.
        CheckDrafts(_intent, moves);
    } catch (const FileError& error) {
        Log::Error(fmt::format("The drafts that {} names can't be checked yet, and are checked before any moves: {}",
                               _intent.filename().string(), error.what()));
    }
    _moves = std::move(moves);
    _waitReason = std::make_error_code(std::errc::resource_unavailable_try_again);
    MoveTo(IntentPhase::Awaiting);
    _waitingTold = false;
    // As a rule the app opens the rest in a moment: it is an error only once it stands in the way of a write.
    Log::Info(fmt::format("{} waits for the app to open {}", _intent.filename().string(), UnclaimedNames()));
}

std::string IntentWriter::UnclaimedNames() const {
    std::vector<std::string> names;
    for (const Path& file : Unclaimed(_moves)) {
        names.push_back(file.lexically_relative(DataFolderOf(file)).generic_string());
    }
    return fmt::format("{}", fmt::join(names, ", "));
}

void IntentWriter::WaitsInTheWay() const {
    if (_phase == IntentPhase::Awaiting && !std::exchange(_waitingTold, true)) {
        Log::Error(fmt::format(
            "{} names files of no archive that this app has opened: {}. Nothing of it is brought into place until the "
            "app has opened each, and until then neither the archives it names nor changes together are written",
            _intent.filename().string(), UnclaimedNames()));
    }
    throw FileError("complete", _intent, _waitReason);
}

bool IntentWriter::StopAwaiting() {
    if (_phase != IntentPhase::Awaiting || !Unclaimed(_moves).empty()) return false;
    MoveTo(IntentPhase::Written);
    return true;
}

void IntentWriter::MakeDurable() {
    // Else a power loss could keep the moves of the drafts, those in another folder among them, without the intent
    // that makes the rest of them move: a half-moved batch would be all that is left.
    Files::System().Sync(_intent.parent_path());
    MoveTo(IntentPhase::Durable);
}

void IntentWriter::ReadAgain() {
    std::optional<std::vector<DraftMove>> moves;
    try {
        moves = ReadFromDisk();
    } catch (const FileError& error) {
        _waitReason = error.Code();
        return;
    } catch (const IntentRefused& error) {
        LogRefused(error);
        MoveTo(IntentPhase::Absent);
        return;
    }
    const std::set<Path> readWithout = std::exchange(_readWithout, {});
    if (!moves) {
        MoveTo(IntentPhase::Absent);
        return;
    }
    if (std::ranges::any_of(*moves, [&](const DraftMove& move) { return readWithout.contains(move.file); })) {
        // Completed now, it would leave those archives holding what the disk no longer does.
        _moves = std::move(*moves);
        _waitReason = std::make_error_code(std::errc::resource_unavailable_try_again);
        MoveTo(IntentPhase::Kept);
        Log::Error(
            fmt::format("{} can be read at last, but names archives that were read without it: none of them is "
                        "written in this run, and the next launch completes it",
                        _intent.filename().string()));
        return;
    }
    try {
        Admit(std::move(*moves));
    } catch (const IntentRefused& error) {
        LogRefused(error);
        MoveTo(IntentPhase::Absent);
        return;
    }
    if (_phase == IntentPhase::Written) {
        Log::Warning(fmt::format("{} can be read at last, and is completed", _intent.filename().string()));
    }
}

std::optional<RefusedWrite> IntentWriter::CompleteBeforeWriting() {
    try {
        if (_phase == IntentPhase::Unreadable) ReadAgain();
        StopAwaiting();
        if (_phase == IntentPhase::Written) MakeDurable();
        if (_phase == IntentPhase::Durable) return Complete();
    } catch (const FileError& error) {
        _waitReason = error.Code();
        throw;
    }
    return std::nullopt;
}

std::optional<RefusedWrite> IntentWriter::Complete(bool* refused) {
    try {
        Finish(_intent, _moves);
    } catch (const IntentRefused& error) {
        if (refused) *refused = true;
        std::optional<RefusedWrite> carried;
        if (_carried) {
            // The disk holds what was before the batches: memory goes back to it, and they are written again.
            for (const FileChange& change : _carried->plan.files) change.file->MarkOutOfStep();
            carried = RefusedWrite{std::move(_carried->plan), std::move(_carried->batches), error.what()};
        } else {
            LogRefused(error);
        }
        MoveTo(IntentPhase::Absent);
        return carried;
    }
    if (_carried) {
        for (std::size_t index = 0; index < _carried->plan.files.size(); ++index) {
            const FileChange& change = _carried->plan.files[index];
            change.file->NoteWritten(change.change, std::move(_carried->images[index]));
        }
        for (const FileChange& change : _carried->plan.superseded) change.file->DropSuperseded(change.change);
    }
    MoveTo(IntentPhase::Absent);
    if (ArchiveIo::IsOwed(_intent)) {
        ArchiveIo::Paid(_intent);
        Log::Error("The changes that were being written to archives together are completed, as they were owed");
    }
    return std::nullopt;
}

std::optional<RefusedWrite> IntentWriter::Write(std::vector<DraftMove> moves, WritePlan carried,
                                                std::vector<std::string> images, UnlandedBatches batches) {
    FileSystem& disk = Files::System();
    const Path dataFolder = DataFolderOf(moves.front().file);
    const Path intent = IntentIn(dataFolder);
    const Path staged = intent.string() + ".new";
    disk.CreateFolders(intent.parent_path());
    disk.Remove(staged);  // Made new, so that nothing that stands at the name, a link among them, is written through.
    disk.Write(staged, Describe(moves, dataFolder));
    disk.Sync(staged);
    disk.Rename(staged, intent);
    // From here on the batch has happened: the intent is known until it is completed, by this run or the next launch.
    _intent = intent;
    MoveTo(IntentPhase::Written);
    _moves = std::move(moves);
    _carried = Carried{std::move(carried), std::move(images), std::move(batches)};
    return CompleteBeforeWriting();
}

void IntentWriter::CheckWritable(const Path& file) const {
    if (Blocks(file)) WaitsInTheWay();
}

void IntentWriter::CheckComplete() const {
    if (_phase == IntentPhase::Written || _phase == IntentPhase::Durable) {
        throw FileError("complete", _intent, _waitReason);
    }
}

void IntentWriter::CheckNoneOnDisk() const {
    if (_phase != IntentPhase::Absent) WaitsInTheWay();
}

bool IntentWriter::Blocks(const Path& file) const {
    switch (_phase) {
        case IntentPhase::Absent:
            return false;
        case IntentPhase::Unreadable:
            return DataFolderOf(file) == DataFolderOf(_intent);
        case IntentPhase::Kept:
        case IntentPhase::Awaiting:
        case IntentPhase::Written:
        case IntentPhase::Durable:
            return Names(file);
    }
    return false;
}

bool IntentWriter::Names(const Path& file) const {
    return std::ranges::any_of(_moves, [&](const DraftMove& move) { return move.file == file; });
}

const std::string* IntentWriter::CarriedImage(const Path& file) const {
    if (!_carried || (_phase != IntentPhase::Written && _phase != IntentPhase::Durable)) return nullptr;
    for (std::size_t index = 0; index < _carried->plan.files.size(); ++index) {
        if (_carried->plan.files[index].Identity() == file && Names(file)) return &_carried->images[index];
    }
    return nullptr;
}

bool IntentWriter::ReadDraft(const Path& file, const std::function<void(const Path&)>& read) {
    if (_phase == IntentPhase::Unreadable) {
        if (DataFolderOf(file) == DataFolderOf(_intent)) _readWithout.insert(file);
        return false;
    }
    const bool movesLater =
        _phase == IntentPhase::Awaiting || _phase == IntentPhase::Written || _phase == IntentPhase::Durable;
    if (!movesLater) return false;
    const auto move = std::ranges::find(_moves, file, &DraftMove::file);
    if (move == _moves.end() || !Files::System().Size(move->Draft())) return false;
    read(move->Draft());
    return true;
}

void IntentWriter::Forgive(const Path& file) {
    const bool named = std::erase_if(_moves, [&](const DraftMove& move) { return move.file == file; }) > 0;
    // One that can't be read yet may name the file as well, and would bring its draft back once it can be.
    const bool mayName = _phase == IntentPhase::Unreadable && DataFolderOf(file) == DataFolderOf(_intent);
    if (!named && !mayName) return;
    try {
        // So that the intent, which still names the file, does not bring its draft back.
        Files::System().Remove(DraftMove{file, {}}.Draft());
    } catch (const FileError& error) {
        Log::Error(error.what());
    }
}

}  // namespace vialto::nimbra
