// Random lives of a game against a model of what must be stored: batches of several archives, plain changes, object
// saves and clears, dispose and reopen, quits and launches, with the disk failing, staying broken, killed or losing the
// power at a random call, and with hostile leftovers planted before some launches. After every launch:
//
// - each file holds a state that its own changes reach in order (a prefix of them), including each one that the game
//   reported stored;
// - each batch is in all of its files or in none, and a batch is in only if every batch that ended before it is;
// - a quit names lost the player's files whose latest state the disk may not keep through a power loss right after
//   it: after such a power loss, which half of the quits meet, exactly the files whose latest state is missing; after
//   a clean end, every file whose latest state is missing, and none that the disk had for good;
// - an archive disposed and opened again holds its latest state, as the writes asked for before still happen;
// - nothing outside the data folder was changed, through a link or otherwise.
//
// VIALTO_SIMULATION="FIRST COUNT [LIVES [ACTIONS]]" runs other seeds, and longer lives; see docs/architecture.md.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/immortal.hpp"
#include "desktop/host/device_setup.hpp"
#include "desktop/stand_ins.hpp"
#include "framework/archive/archive_batch.hpp"
#include "framework/archive/archive_fixture.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/data_client.hpp"
#include "framework/archive/simulation_disk.hpp"
#include "support/frames.hpp"

namespace vialto::nimbra {
namespace {

using test::SimulatedDisk;
using test::Strike;

constexpr std::array<const char*, 3> kPreferences = {"shop", "user", "misc"};
constexpr std::array<const char*, 2> kObjects = {"record", "note"};
constexpr int kFiles = 5;  ///< The preference archives first, then the object archives.
constexpr std::array<const char*, 3> kKeys = {"a", "b", "c"};

const char* Name(Strike strike) {
    constexpr std::array<const char*, 5> kNames = {"none", "passing error", "lasting error", "kill", "power loss"};
    return kNames[static_cast<int>(strike)];
}

bool IsPreference(int file) {
    return file < static_cast<int>(kPreferences.size());
}

std::string NameOf(int file) {
    return IsPreference(file) ? kPreferences[file] : kObjects[file - kPreferences.size()];
}

std::string RelativePath(int file) {
    return IsPreference(file) ? fmt::format("Preferences/{}.prefs", NameOf(file))
                              : fmt::format("ObjectFiles/{}.txt", NameOf(file));
}

/// The backup that a cut write leaves beside the file: a preference file's wins over it at load, an object file's
/// stands in for it when it yields no value.
std::string BackupPath(int file) {
    return IsPreference(file) ? fmt::format("Preferences/{}.tmp", NameOf(file))
                              : fmt::format("ObjectFiles/{}.txt.tmp", NameOf(file));
}

/// Findings of a fault that is known and not mended yet: counted and printed, so that the figures show it, without
/// failing, so that every other check holds meanwhile. None is now.
const std::set<std::string> kKnownFaults = {};

/// A file's values as the game reads them: key to value for a preference archive, "" to the text for an object
/// archive that holds one.
using State = std::map<std::string, std::string>;

std::string Show(const State& state) {
    std::vector<std::string> parts;
    for (const auto& [key, value] : state) parts.push_back(key.empty() ? value : key + "=" + value);
    return "{" + fmt::format("{}", fmt::join(parts, " ")) + "}";
}

/// One change of one file, with the state it leaves.
struct Change {
    State after;
    int batch = -1;  ///< The index of the batch that it is part of in its life.
    bool reported = false;
    std::string what;
    bool failedRead = false;  ///< A reopen whose read failed, which left the archive empty.
};

/// What one file has gone through since its launch read it.
struct History {
    State baseline;
    std::vector<Change> changes;
    /// A reopen showed another state than the latest: a finding, or a read that failed. What the quit says of the
    /// file after that follows from it, and is not another.
    bool reopenedOlder = false;
    /// A reopen's read failed, and left its archive empty at this count of changes, while the file kept what it held.
    std::optional<std::size_t> readFailedAt;

    /// Whether a change from `count` on has been reported.
    bool ReportedFrom(std::size_t count) const {
        return std::any_of(changes.begin() + static_cast<std::ptrdiff_t>(count), changes.end(),
                           [](const Change& change) { return change.reported; });
    }

    const State& Latest() const { return changes.empty() ? baseline : changes.back().after; }
    const State& After(std::size_t count) const { return count == 0 ? baseline : changes[count - 1].after; }
    /// Every change up to the last one reported is in.
    std::size_t LeastIn() const {
        std::size_t least = 0;
        for (std::size_t index = 0; index < changes.size(); ++index) {
            if (changes[index].reported) least = index + 1;
        }
        return least;
    }
};

/// How a life ended.
struct Ending {
    enum class Kind { Quit, Kill, PowerLoss } kind;
    std::vector<std::string> lost;  ///< For a quit: the files that it named.
    /// For a quit: the player's files whose state the disk had for good, as every name that the next launch would read
    /// it from would outlast a power loss as it stood.
    std::vector<std::string> lasting;
    /// For a quit: the power went right after it, and the disk kept only what had to last.
    bool powerAfter = false;
};

/// The figures of a run of seeds.
struct Figures {
    int sequences = 0;
    int lives = 0;
    int actions = 0;
    int batches = 0;
    int batchesLanded = 0;
    std::map<Strike, int> struck;  ///< The fault points tried: calls that struck, by kind.
    int killsBetween = 0;
    int leftovers = 0;
    int findings = 0;
    std::map<std::string, int> kinds;
};

/// A life of one seed: the archives held, the model, and the trace that a finding prints.
class Simulation {
public:
    Simulation(uint64_t seed, int lives, int actions, const Path& root, const Path& overlay, Figures& figures)
        : _seed(seed),
          _lives(lives),
          _actions(actions),
          _root(root),
          _overlay(overlay),
          _chance(seed),
          _disk(std::make_shared<SimulatedDisk>(root)),
          _figures(figures) {}

    void Run() {
        Files::Use(_disk);
        _disk->Plant(Outside(), DataClient::ToBytes("gems", 7));
        std::optional<Path> previous;
        // The last launch only checks what the life before it left.
        for (int life = 0; life <= _lives; ++life) {
            _life = life;
            const Path folder = _root / fmt::format("launch-{}", life);
            if (life > 0) _uncheckedCalls.push_back({life - 1, _disk->CallLog()});
            _disk->Launch(folder, previous);
            previous = folder;
            Launch(folder, life < _lives ? _actions : 0);
        }
        Drop(*previous);
        ++_figures.sequences;
        Files::Use(nullptr);
    }

private:
    Path Outside() const { return _root / "outside" / "victim.prefs"; }

    int Draw(int least, int most) { return std::uniform_int_distribution(least, most)(_chance); }
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(_chance); }

    void Note(std::string event) { _trace.push_back(fmt::format("life {}: {}", _life, std::move(event))); }

    void Find(const std::string& kind, const std::string& finding) {
        ++_figures.findings;
        ++_figures.kinds[kind];
        std::string calls;
        for (const auto& [life, log] : _uncheckedCalls) calls += ShowCalls(life, log);
        calls += ShowCalls(_life, _disk->CallLog());
        const std::string text = fmt::format("seed {} life {}: {}\n  trace:\n    {}{}", _seed, _life, finding,
                                             fmt::join(_trace, "\n    "), calls);
        if (kKnownFaults.contains(kind)) {
            std::cout << "known fault, " << text.substr(0, text.find('\n')) << "\n";
        } else {
            ADD_FAILURE() << text;
        }
    }

    /// The numbered file calls of a life, its middle left out if it is long.
    static std::string ShowCalls(int life, std::vector<std::string> calls) {
        if (calls.size() > 160) {
            calls.erase(calls.begin() + 120, calls.end() - 30);
            calls.insert(calls.begin() + 120, "...");
        }
        return fmt::format("\n  the calls of life {}:\n    {}", life, fmt::join(calls, "\n    "));
    }

    // The launch.

    void Launch(const Path& folder, int actions) {
        _trace.erase(_trace.begin(), _trace.end() - std::min<std::ptrdiff_t>(_trace.size(), 40));
        const bool intentLeft = _disk->Holds(folder / "Preferences" / "batch.intent");
        if (!intentLeft && Chance(0.3)) PlantLeftover(folder);
        // The last launch, which only checks, is left whole.
        const Strike strike = actions > 0 ? DrawStrike() : Strike::None;
        // Only a kill reaches into the launch itself: a read that fails there leaves the archive empty, as its
        // contract says, and nothing would be left to check.
        const bool kills = strike == Strike::Kill || strike == Strike::PowerLoss;
        const Ending::Kind death = strike == Strike::PowerLoss ? Ending::Kind::PowerLoss : Ending::Kind::Kill;
        if (kills) _disk->Arm(strike, Draw(0, 110));
        StartPhone(folder);
        OpenAll();
        if (_disk->IsDead()) {
            Note(fmt::format("killed at launch, call {}", _disk->Calls()));
            return EndLife(folder, Ending{death, {}}, true);
        }
        std::array<State, kFiles> found;
        for (int file = 0; file < kFiles; ++file) found[file] = Read(file);
        if (_ending) Check(found);
        CheckOutside();
        for (int file = 0; file < kFiles; ++file) _model[file] = History{found[file], {}};
        _batches = 0;
        _ending.reset();
        _uncheckedCalls.clear();
        ++_figures.lives;
        std::vector<std::string> shown;
        for (int file = 0; file < kFiles; ++file) shown.push_back(NameOf(file) + " " + Show(found[file]));
        Note(fmt::format("launched: {}", fmt::join(shown, ", ")));

        if (strike == Strike::Passing || strike == Strike::Lasting) _disk->Arm(strike, Draw(0, 80));
        Note(fmt::format("{} armed; {} calls so far", Name(strike), _disk->Calls()));
        for (int action = 0; action < actions; ++action) {
            ++_figures.actions;
            if (const auto ending = Act()) return EndLife(folder, *ending);
            if (_disk->IsDead()) {
                Note(fmt::format("the disk died at call {}", _disk->Calls()));
                return EndLife(folder, Ending{death, {}});
            }
        }
        EndLife(folder, Quit());
    }

    Strike DrawStrike() {
        static constexpr std::array kStrikes = {Strike::None, Strike::Passing, Strike::Passing,   Strike::Lasting,
                                                Strike::Kill, Strike::Kill,    Strike::PowerLoss, Strike::PowerLoss};
        return kStrikes[Draw(0, kStrikes.size() - 1)];
    }

    /// As the app does at its start: a phone of the data folder, whose stand-ins are all installed.
    void StartPhone(const Path& folder) {
        static const Immortal<std::list<desktop::Phone>> phones;
        const desktop::PhoneSetup setup{.assetsFolder = Files::ProgramFolder() / "assets", .dataFolder = folder};
        auto device = std::make_unique<desktop::DeviceFile>(setup.assetsFolder / "device.json", _overlay);
        desktop::ApplyTimeAndSeed(*device, test::Time());
        desktop::InstallStandIns(phones->emplace_back(setup, std::move(device)));
        Workers::WaitIdle();
    }

    void OpenAll() {
        for (int file = 0; file < kFiles; ++file) Open(file);
    }

    void Open(int file) {
        if (IsPreference(file)) {
            _preferences[file] = Archives::GetArchive<IPreferenceArchive>(NameOf(file));
        } else {
            _texts[file - kPreferences.size()] = Archives::GetArchive<IFileArchive>(NameOf(file));
        }
    }

    State Read(int file) const {
        State state;
        if (IsPreference(file)) {
            for (const auto& [key, value] : _preferences[file]->GetAll()) {
                state[key] = std::holds_alternative<int32_t>(value) ? std::to_string(std::get<int32_t>(value)) : "?";
            }
        } else if (const auto text = Text(file).Value()) {
            state[""] = *text;
        }
        return state;
    }

    IPreferenceArchive& Preference(int file) const { return *_preferences[file]; }
    IFileArchive& Text(int file) const { return *_texts[file - kPreferences.size()]; }

    void PlantLeftover(const Path& folder) {
        const std::string preference = kPreferences[Draw(0, kPreferences.size() - 1)];
        const std::string object = kObjects[Draw(0, kObjects.size() - 1)];
        const Path preferences = folder / "Preferences";
        const Path objects = folder / "ObjectFiles";
        const auto free = [&](const Path& path) { return !_disk->Holds(path); };
        const int kind = Draw(0, 7);
        Path at;
        switch (kind) {
            case 0:
                at = preferences / (preference + ".prefs.joint");
                if (free(at)) _disk->PlantLink(at, Outside());
                break;
            case 1:
                at = preferences / (preference + ".tmp.new");
                if (free(at)) _disk->PlantHardLink(at, Outside());
                break;
            case 2:
                at = objects / (object + ".txt.new");
                if (free(at)) _disk->PlantLink(at, Outside());
                break;
            case 3:
                at = preferences / (preference + ".prefs.joint");
                if (free(at)) _disk->Plant(at, "\x0B\0\0\0\x02\x09\0\0\0skin");
                break;
            case 4:
                at = objects / (object + ".txt.joint");
                if (free(at)) _disk->PlantFolder(at / "inside");
                break;
            case 5: {
                // An intent that names a draft of other bytes than it says.
                at = preferences / "batch.intent";
                const Path draft = preferences / (preference + ".prefs.joint");
                if (!free(draft)) break;
                const std::string bytes = DataClient::ToBytes("a", 999);
                _disk->Plant(draft, bytes);
                _disk->Plant(at, Json::array({{{"file", "Preferences/" + preference + ".prefs"},
                                               {"backup", "Preferences/" + preference + ".tmp"},
                                               {"size", bytes.size()},
                                               {"sha256", std::string(64, '0')}}})
                                     .dump());
                break;
            }
            case 6:
                at = preferences / (preference + ".prefs.damaged");
                if (free(at)) _disk->Plant(at, "old damage", std::chrono::hours(24 * 40));
                break;
            default:
                at = folder / "device" / "preferences.json.new";
                if (free(at)) _disk->PlantLink(at, Outside());
                break;
        }
        ++_figures.leftovers;
        Note("planted " + at.lexically_relative(folder).string());
    }

    // The actions.

    /// One thing that the game does, once its effects are done. An ending if it ends the life.
    std::optional<Ending> Act() {
        try {
            return Acted();
        } catch (const FileError& error) {
            // Such as a clear, which removes the file at once: the failure is told, and the model has the change.
            Note(fmt::format("threw: {}", error.what()));
            Settle();
            return std::nullopt;
        }
    }

    std::optional<Ending> Acted() {
        const int roll = Draw(0, 99);
        if (roll < 28) {
            PlainChange();
        } else if (roll < 52) {
            Batch();
        } else if (roll < 66) {
            SaveObject(Draw(kPreferences.size(), kFiles - 1));
        } else if (roll < 71) {
            ClearObject(Draw(kPreferences.size(), kFiles - 1));
        } else if (roll < 80) {
            Reopen(Draw(0, kFiles - 1));
        } else if (roll < 88) {
            Note("time passes");
            test::RunFor(std::chrono::seconds(6));
        } else if (roll < 95) {
            return Quit();
        } else {
            Note("killed");
            ++_figures.killsBetween;
            _killedBetween = true;
            _disk->Kill();
            return Ending{Ending::Kind::Kill, {}};
        }
        Settle();
        return std::nullopt;
    }

    static void Settle() {
        Workers::WaitIdle();
        test::RunFrames(2);
        Workers::WaitIdle();
    }

    /// Runs frames until the task ends; whether it succeeded.
    bool Succeeds(const Task<>& task) {
        if (!test::RunUntil([&] { return !task.IsRunning(); }, std::chrono::seconds(60))) {
            Note("a task never ended");
            return false;
        }
        try {
            task.Result();
        } catch (const std::exception&) {
            return false;
        }
        // A process that the disk's end killed reports nothing more, however far its threads go on here.
        return !_disk->IsDead();
    }

    void Push(int file, std::string what, int batch = -1) {
        History& history = _model[file];
        State after = history.Latest();
        Change change{{}, batch, false, what};
        if (IsPreference(file)) {
            const std::string key = kKeys[Draw(0, kKeys.size() - 1)];
            if (Chance(0.15)) {
                Preference(file).DeleteKey(key);
                after.erase(key);
                change.what += " delete " + key;
            } else {
                const int value = ++_value;
                Preference(file).SetInt(key, value);
                after[key] = std::to_string(value);
                change.what += fmt::format(" {}={}", key, value);
            }
        } else {
            const std::string text = fmt::format("text {}", ++_value);
            Text(file).SetValue(text);
            after = State{{"", text}};
            change.what += " " + text;
        }
        change.after = std::move(after);
        Note(NameOf(file) + ": " + change.what);
        history.changes.push_back(std::move(change));
    }

    /// The changes up to `upTo` are on the disk, as a landing of those from `from` on tells. One that changed nothing
    /// had nothing to write, so if the landing had no other, it says nothing of the changes before.
    void Report(int file, std::size_t upTo, std::size_t from = 0) {
        const History& history = _model[file];
        while (upTo > from && history.changes[upTo - 1].after == history.After(upTo - 1)) --upTo;
        if (upTo == from && from > 0) return;
        for (std::size_t index = 0; index < upTo; ++index) _model[file].changes[index].reported = true;
    }

    void PlainChange() {
        const int file = Draw(0, kPreferences.size() - 1);
        Push(file, "set");
        if (Chance(0.5)) {
            const std::size_t count = _model[file].changes.size();
            const bool stored = Succeeds(Preference(file).WaitForCompletion());
            Note(fmt::format("{} waited: {}", NameOf(file), stored ? "stored" : "failed"));
            if (stored) Report(file, count);
        }
    }

    void SaveObject(int file) {
        Push(file, "save");
        const std::size_t count = _model[file].changes.size();
        const bool stored = Succeeds(Text(file).Save());
        Note(fmt::format("{} saved: {}", NameOf(file), stored ? "stored" : "failed"));
        if (stored) Report(file, count);
    }

    void ClearObject(int file) {
        Note(NameOf(file) + ": clear");
        // A batch that held the file lands without it from now on.
        for (Change& change : _model[file].changes) change.batch = -1;
        _model[file].changes.push_back(Change{{}, -1, false, "clear"});
        try {
            Text(file).Clear();
        } catch (const FileError& error) {
            // The caller is told, and the file keeps what it held.
            Note(fmt::format("{}: the clear threw {}", NameOf(file), error.what()));
            _model[file].changes.pop_back();
        }
    }

    void Batch() {
        std::vector<int> files(kFiles);
        for (int file = 0; file < kFiles; ++file) files[file] = file;
        std::shuffle(files.begin(), files.end(), _chance);
        files.resize(Draw(1, 4));
        const int batch = _batches++;
        ++_figures.batches;
        Note(fmt::format("batch {} of {}", batch, files.size()));
        std::map<int, std::size_t> first;
        for (const int file : files) first[file] = _model[file].changes.size();
        std::optional<Task<>> landing;
        {
            const ArchiveBatch together;
            for (const int file : files) {
                Push(file, fmt::format("batch {}", batch), batch);
                if (IsPreference(file) && Chance(0.4)) Push(file, fmt::format("batch {}", batch), batch);
                if (!IsPreference(file)) Text(file).Save();
            }
            landing = ArchiveBatch::Landing();
        }
        const bool stored = Succeeds(*landing);
        Note(fmt::format("batch {}: {}", batch, stored ? "stored" : "failed"));
        if (!stored) return;
        ++_figures.batchesLanded;
        for (const int file : files) Report(file, _model[file].changes.size(), first[file]);
    }

    void Reopen(int file) {
        const bool struckBefore = _disk->HasStruck();
        if (IsPreference(file)) {
            Preference(file).Dispose();
        } else {
            Text(file).Dispose();
        }
        Workers::WaitIdle();
        Open(file);
        const State state = Read(file);
        Note(fmt::format("{} reopened: {}", NameOf(file), Show(state)));
        History& history = _model[file];
        if (state == history.Latest()) return;
        // The archive that a read failed for, and that changed nothing since, wrote nothing: read again, the file
        // holds what it held before that.
        if (!history.changes.empty() && history.changes.back().failedRead &&
            state == history.After(history.changes.size() - 1)) {
            history.changes.pop_back();
            return;
        }
        // Writes asked for before a dispose still happen, so the new archive must hold them; unless its read failed,
        // which leaves it empty, as its contract says, while the file keeps what it held.
        const bool readFailed = _disk->HasStruck() && !struckBefore;
        // So the file may still show what it held then, until an archive of it has written since.
        const bool keptThroughFailedRead =
            history.readFailedAt && !history.ReportedFrom(*history.readFailedAt) && IsIn(history, state);
        history.reopenedOlder = true;
        history.readFailedAt.reset();
        if (readFailed) history.readFailedAt = history.changes.size();
        if (!readFailed && !keptThroughFailedRead) {
            const std::string kind = IsIn(history, state) ? "reopened older" : "reopened unreached";
            Find(IsPreference(file) ? kind : "object archive " + kind,
                 fmt::format("{} reopened as {}, not its latest state, after {}", NameOf(file), Show(state),
                             Describe(history)));
        }
        // What the file holds from here on says nothing of the batches before, whatever a count of changes passes.
        for (Change& change : history.changes) change.batch = -1;
        history.changes.push_back(Change{state, -1, false, "reopened", readFailed});
    }

    bool IsIn(const History& history, const State& state) const {
        for (std::size_t count = history.LeastIn(); count <= history.changes.size(); ++count) {
            if (history.After(count) == state) return true;
        }
        return false;
    }

    Ending Quit() {
        ArchiveIo::RetryOwed();
        Settle();
        Ending ending{Ending::Kind::Quit, {}};
        const Path folder = _root / fmt::format("launch-{}", _life);
        for (const Path& file : ArchiveIo::OwedFiles()) {
            ending.lost.push_back(file.lexically_relative(folder).generic_string());
        }
        std::ranges::sort(ending.lost);
        // What the next launch reads of a file: the file, the backup that wins over it, or the draft that an intent
        // moves over both.
        const auto lasts = [&](int file) {
            return std::ranges::all_of(std::array{RelativePath(file), BackupPath(file), RelativePath(file) + ".joint",
                                                  std::string("Preferences/batch.intent")},
                                       [&](const std::string& path) { return _disk->Lasts(folder / path); });
        };
        for (int file = 0; file < kFiles; ++file) {
            if (lasts(file)) ending.lasting.push_back(RelativePath(file));
        }
        ending.powerAfter = Chance(0.5);
        Note(fmt::format("quit, naming lost: [{}]{}", fmt::join(ending.lost, ", "),
                         ending.powerAfter ? "; then the power went" : ""));
        // The process ends with its word: nothing that its threads would still try reaches the disk.
        _disk->End();
        return ending;
    }

    /// Drops what the process held, as its end would: the archives, and what they owe.
    void Drop(const Path& folder) {
        for (auto& archive : _preferences) {
            if (archive) archive->Dispose();
            archive.reset();
        }
        for (auto& archive : _texts) {
            if (archive) archive->Dispose();
            archive.reset();
        }
        Workers::WaitIdle();
        for (const Path& owed : ArchiveIo::OwedFiles()) ArchiveIo::Forgive(owed);
        for (int file = 0; file < kFiles; ++file) ArchiveBatch::Forgive(folder / RelativePath(file));
        Settle();
    }

    /// A life that a kill cut at its launch leaves what the one before must have stored.
    void EndLife(const Path& folder, Ending ending, bool atLaunch = false) {
        Drop(folder);
        if (ending.kind == Ending::Kind::PowerLoss) {
            Note("the power went");
            _disk->LoseThePower(_chance);
        } else if (ending.powerAfter) {
            _disk->LoseThePower(_chance, /*keepsLeast=*/true);
        }
        if (_disk->HasStruck() && !std::exchange(_killedBetween, false)) ++_figures.struck[_disk->Armed()];
        if (!atLaunch || !_ending) _ending = std::move(ending);
        CheckOutside();
    }

    // The checks.

    std::string Describe(const History& history) const {
        std::vector<std::string> lines{"from " + Show(history.baseline)};
        for (const Change& change : history.changes) {
            lines.push_back(
                fmt::format("{}{} -> {}", change.what, change.reported ? " (reported)" : "", Show(change.after)));
        }
        return fmt::format("{}", fmt::join(lines, "; "));
    }

    /// The counts of changes that may be in, for each file, given what it holds.
    std::vector<std::size_t> Candidates(const History& history, const State& found) const {
        std::vector<std::size_t> counts;
        for (std::size_t count = history.LeastIn(); count <= history.changes.size(); ++count) {
            if (history.After(count) == found) counts.push_back(count);
        }
        return counts;
    }

    /// A batch's changes of one file: those from `first` to `last` of its history.
    struct Part {
        int batch = -1;
        std::size_t first = 0;
        std::size_t last = 0;
        bool changesNothing = false;  ///< The file is as it was before them.
    };

    static std::vector<Part> PartsOf(const History& history) {
        std::vector<Part> parts;
        for (std::size_t index = 0; index < history.changes.size(); ++index) {
            const int batch = history.changes[index].batch;
            if (batch < 0) continue;
            if (!parts.empty() && parts.back().batch == batch && parts.back().last + 1 == index) {
                parts.back().last = index;
            } else {
                parts.push_back({batch, index, index});
            }
        }
        for (Part& part : parts) part.changesNothing = history.After(part.first) == history.After(part.last + 1);
        return parts;
    }

    void Check(const std::array<State, kFiles>& found) {
        const Ending& ending = *_ending;
        std::array<std::vector<std::size_t>, kFiles> candidates;
        for (int file = 0; file < kFiles; ++file) {
            const History& history = _model[file];
            candidates[file] = Candidates(history, found[file]);
            const std::string name = RelativePath(file);
            if (ending.kind == Ending::Kind::Quit && !history.reopenedOlder) {
                // A quit names lost each file whose latest state the disk may not keep through a power loss right
                // after it: where a write or a sync failed, the game can't know what lasts, and tells the player
                // rather than hide a loss. After such a power loss, what it named is exactly what is missing. After a
                // clean end, what it did not name is there, and what it named the disk did not have for good.
                const bool named = std::ranges::count(ending.lost, name) > 0;
                const bool whole = found[file] == history.Latest();
                // Changes that came back to an earlier state, as a key set and deleted again, are not missing if the
                // disk held that state, but a quit can't be asked to see that of a file whose write failed half-way.
                bool changed = history.Latest() != history.baseline;
                for (std::size_t count = 1; count < history.changes.size(); ++count) {
                    changed = changed && history.After(count) != history.Latest();
                }
                const bool lasted = ending.powerAfter || std::ranges::count(ending.lasting, name) > 0;
                if (named ? whole && changed && lasted : !whole) {
                    Find(named ? "quit named whole" : "quit left lost unnamed",
                         fmt::format("{} is {}, the quit {} it lost{}; it holds {} after {}", name,
                                     whole ? "whole" : "not whole", named ? "named" : "didn't name",
                                     ending.powerAfter ? ", and the power went" : "", Show(found[file]),
                                     Describe(history)));
                }
            }
            if (candidates[file].empty()) {
                Find("reported lost or unreached",
                     fmt::format("{} holds {}, which its changes don't reach with every reported one in: {}", name,
                                 Show(found[file]), Describe(history)));
                return;
            }
        }
        if (ending.kind == Ending::Kind::Quit) {
            for (const std::string& lost : ending.lost) {
                bool known = false;
                for (int file = 0; file < kFiles; ++file) known = known || lost == RelativePath(file);
                if (!known)
                    Find("quit named other file",
                         fmt::format("the quit named {} lost, which is no file of the player's", lost));
            }
        }
        // Batches land in the order they ended: those in are the first few. Each file's part of a batch is whole; a
        // part that leaves the file as it was, such as a key deleted that it never held, shows nothing either way, and
        // names no member to the game, whose later plain writes of the file need not wait for the batch.
        for (int landed = 0; landed <= _batches; ++landed) {
            bool fits = true;
            for (int file = 0; file < kFiles && fits; ++file) {
                const History& history = _model[file];
                const std::vector<Part> parts = PartsOf(history);
                fits = std::ranges::any_of(candidates[file], [&](std::size_t count) {
                    return std::ranges::all_of(parts, [&](const Part& part) {
                        const bool in = count > part.last;
                        if (count > part.first && !in) return false;  // Cut through.
                        return part.changesNothing || in == (part.batch < landed);
                    });
                });
            }
            if (fits) return;
        }
        std::vector<std::string> files;
        for (int file = 0; file < kFiles; ++file) {
            files.push_back(
                fmt::format("{} holds {} after {}", RelativePath(file), Show(found[file]), Describe(_model[file])));
        }
        Find("split or out of order", fmt::format("a batch split, or landed before one that ended earlier:\n    {}",
                                                  fmt::join(files, "\n    ")));
    }

    void CheckOutside() {
        const auto trespasses = _disk->Trespasses();
        if (trespasses.size() > _trespasses) {
            Find("outside", fmt::format("changed outside the data folder: {}",
                                        fmt::join(trespasses.begin() + static_cast<std::ptrdiff_t>(_trespasses),
                                                  trespasses.end(), ", ")));
            _trespasses = trespasses.size();
        }
        if (_disk->Peek(Outside()) != DataClient::ToBytes("gems", 7)) {
            Find("outside", "the file outside the data folder was changed through another name of it");
            _disk->Plant(Outside(), DataClient::ToBytes("gems", 7));
        }
    }

    const uint64_t _seed;
    const int _lives;
    const int _actions;
    const Path _root;
    const Path _overlay;
    std::mt19937_64 _chance;
    std::shared_ptr<SimulatedDisk> _disk;
    Figures& _figures;

    int _life = 0;
    int _value = 0;
    int _batches = 0;
    std::array<std::shared_ptr<IPreferenceArchive>, kPreferences.size()> _preferences;
    std::array<std::shared_ptr<IFileArchive>, kObjects.size()> _texts;
    std::array<History, kFiles> _model;
    std::optional<Ending> _ending;
    std::size_t _trespasses = 0;
    bool _killedBetween = false;
    std::vector<std::string> _trace;
    /// The calls of each life since the one whose ending the last launch checked, that one's included: those that a
    /// finding at the next check may stem from.
    std::vector<std::pair<int, std::vector<std::string>>> _uncheckedCalls;
};

/// The seeds to run: "FIRST COUNT [LIVES [ACTIONS]]".
struct Seeds {
    uint64_t first = 1;
    int count = 40;
    int lives = 6;
    int actions = 12;
};

/// Seeds of other runs that once found something, each run with the rest by default: a batch's part of a file that
/// changes nothing, with a plain write of the file landing alone; a folder at a draft's name beside one set aside
/// before; a clear that throws after a failed save; a reopen after one whose read failed; a clear that waits for an
/// intent, then a failed batch that held the file.
constexpr std::array<Seeds, 5> kFound = {
    {{301483, 1, 6, 12}, {400699, 1, 6, 12}, {400962, 1, 6, 12}, {500227, 1, 8, 20}, {800239, 1, 8, 20}}};

std::vector<Seeds> SeedsAsked() {
    const char* asked = std::getenv("VIALTO_SIMULATION");
    if (!asked) {
        std::vector<Seeds> runs{Seeds{}};
        runs.insert(runs.end(), kFound.begin(), kFound.end());
        return runs;
    }
    Seeds run;
    std::istringstream(asked) >> run.first >> run.count >> run.lives >> run.actions;
    return {run};
}

class ArchiveSimulation : public ArchiveTest {};

TEST_F(ArchiveSimulation, EveryBatchIsWholeInOrderAndWhatWasReportedOrNotNamedLostIsStored) {
    Log::SetEnabled(false);
    Figures figures;
    const Path overlay = DataFolder().parent_path() / "device.json";
    for (const Seeds& run : SeedsAsked()) {
        for (int index = 0; index < run.count; ++index) {
            const uint64_t seed = run.first + index;
            const Path root = DataFolder().parent_path() / fmt::format("simulation-{}", seed);
            Simulation(seed, run.lives, run.actions, root, overlay, figures).Run();
        }
    }
    Log::SetEnabled(true);
    std::string struck;
    for (const auto& [strike, count] : figures.struck) struck += fmt::format(" {} {}", Name(strike), count);
    std::cout << fmt::format(
        "simulation: {} sequences, {} lives, {} actions, {} batches ({} landed), {} leftovers, {} kills between calls, "
        "calls struck:{}; {} findings\n",
        figures.sequences, figures.lives, figures.actions, figures.batches, figures.batchesLanded, figures.leftovers,
        figures.killsBetween, struck, figures.findings);
    for (const auto& [kind, count] : figures.kinds) std::cout << fmt::format("  {}: {}\n", kind, count);
    // The model can't fail if nothing ever struck, or if no batch ever landed.
    EXPECT_GT(figures.batchesLanded, 0);
    EXPECT_GT(figures.struck.size(), 2U);
}

}  // namespace
}  // namespace vialto::nimbra
