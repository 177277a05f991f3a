/*
 * Folds the oldest ended batches into one plan: `CountThroughLast` finds how many a write needs,
 * `Take` walks them oldest first, and `Add` settles each preference change against those already
 * planned. The queue is only read here, so the caller drops the landed batches itself, by the
 * plan's count.
 */
#include "framework/archive/batch_planner.hpp"

#include <algorithm>

#include "framework/archive/preference_file.hpp"

namespace vialto::nimbra {
namespace {

/// Keeps the later of two changes of one object, which includes the earlier.
void Merge(std::vector<FileChange>& changes, const FileChange& change) {
    // Matched by object, not by path: two objects of one file each keep their own entry.
    const auto same = std::ranges::find(changes, change.file, &FileChange::file);
    if (same == changes.end()) {
        changes.push_back(change);
    } else {
        same->change = std::max(same->change, change.change);
    }
}

}  // namespace

const Path& FileChange::Identity() const {
    return file->Location().file;
}

bool UnlandedBatch::Holds(const Path& identity) const {
    return std::ranges::any_of(files, [&](const FileChange& held) { return held.Identity() == identity; }) ||
           std::ranges::any_of(objects, [&](const ObjectSave& save) { return save.location.file == identity; });
}

std::size_t BatchPlanner::CountThroughLast(const UnlandedBatches& unlanded,
                                           const std::function<bool(const UnlandedBatch&)>& wanted) {
    // Searched from the back, so a batch that isn't picked still counts if a later one is: of
    // three, picking only the second gives 2.
    for (std::size_t count = unlanded.size(); count > 0; --count) {
        if (wanted(*unlanded[count - 1])) return count;
    }
    return 0;
}

WritePlan BatchPlanner::Take(const UnlandedBatches& unlanded, std::size_t count) {
    // Capped, as the caller erases this many batches from the queue.
    WritePlan plan{.batches = std::min(count, unlanded.size())};
    for (std::size_t index = 0; index < plan.batches; ++index) {
        const UnlandedBatch& batch = *unlanded[index];
        for (const FileChange& change : batch.files) Add(plan, change);
        for (const ObjectSave& save : batch.objects) {
            // A later batch's save of the same file is the newer value.
            std::erase_if(plan.objects, [&](const ObjectSave& own) { return own.location.file == save.location.file; });
            plan.objects.push_back(save);
        }
    }
    return plan;
}

// With change 3 of one object planned, change 5 of another object of that file takes its place and
// 3 becomes superseded; change 4 of the first then raises that 3 to 4.
void BatchPlanner::Add(WritePlan& plan, const FileChange& change) {
    const auto sameFile = std::ranges::find_if(
        plan.files, [&](const FileChange& planned) { return planned.Identity() == change.Identity(); });
    if (sameFile == plan.files.end()) {
        plan.files.push_back(change);
    } else if (sameFile->file == change.file) {
        sameFile->change = std::max(sameFile->change, change.change);
    } else if (sameFile->change < change.change) {
        // A newer object of the file, opened since: its form holds what the player saw last.
        Merge(plan.superseded, *sameFile);
        *sameFile = change;
    } else {
        Merge(plan.superseded, change);
    }
}

}  // namespace vialto::nimbra
