#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/archive/archive.hpp"
#include "framework/archive/object_file.hpp"

namespace vialto::nimbra {

class PreferenceFile;

/// What became of a save of an object archive that a batch writes: a reason if it was left out of it.
struct SaveOutcome {
    std::optional<std::string> leftOut;
};

/// A save of an object archive that a batch writes.
struct ObjectSave {
    ArchiveLocation location;
    ObjectFile::Writer write;
    std::shared_ptr<SaveOutcome> outcome = std::make_shared<SaveOutcome>();
};

/// One change of a preference file, numbered as `PreferenceFile` numbers them: in the order they were made, in every
/// file alike.
struct FileChange {
    /// The file's identity: its main path, the same in batches, debts and intents, whichever object writes it.
    const Path& Identity() const;

    std::shared_ptr<PreferenceFile> file;
    std::uint64_t change = 0;
};

/// A batch that has ended and not landed yet: what it took of each member as it ended.
struct UnlandedBatch {
    bool Holds(const Path& identity) const;

    Path dataFolder;
    std::vector<FileChange> files;
    std::vector<ObjectSave> objects;
    bool failed = false;  ///< A write of it failed: it is owed, and written again until it lands.
    /// Counts the batches in the order they ended, so that a change asked for between two knows which came before it.
    std::uint64_t ordinal = 0;
};

/// In the order they ended; each is written with all those before it that are still here.
using UnlandedBatches = std::deque<std::shared_ptr<UnlandedBatch>>;

/// What one write brings to the disk: the first `batches` of those that have not landed, and one change of each file.
struct WritePlan {
    bool IsEmpty() const { return files.empty() && objects.empty(); }

    std::size_t batches = 0;
    /// One a file, the newest: the object that made it writes the file's new form.
    std::vector<FileChange> files;
    /// Changes of a file by an object that a newer one has replaced, such as an archive disposed and opened again:
    /// they land with the plan without being written, as the newer object's form takes their place.
    std::vector<FileChange> superseded;
    std::vector<ObjectSave> objects;  ///< The newest save of each file.
};

/// Decides what one write takes, and touches no disk: each batch whole, in the order they ended, and every file by its
/// one identity.
class BatchPlanner {
public:
    /// How many batches, from the first that has not landed, a write must take to take the last one that `wanted`
    /// picks; 0 if it picks none.
    static std::size_t CountThroughLast(const UnlandedBatches& unlanded,
                                        const std::function<bool(const UnlandedBatch&)>& wanted);

    /// The plan of the first `count` batches.
    static WritePlan Take(const UnlandedBatches& unlanded, std::size_t count);

    /// Adds `change` to the plan, as the newest of its file or as one that a newer change supersedes.
    static void Add(WritePlan& plan, const FileChange& change);
};

}  // namespace vialto::nimbra
