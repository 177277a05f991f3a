/*
 * Holds the rules for a record's groups: which one counts, which are allowed, and when a record
 * differs from its configuration. A distributed group comes before a forced one, and that before
 * the assigned one. The `Sync` and correcting methods change the record in place and return
 * whether something changed, so that a caller can tell if it needs storing again.
 */
#include "framework/experiment/experiment_records.hpp"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "framework/experiment/experiment_log.hpp"

namespace vialto::nimbra {
namespace {

constexpr ExperimentGroup kNoGroup = ExperimentGroup::Invalidate;

/// True if that changed `field`.
template <class T>
bool Assign(T& field, const T& value) {
    // `std::exchange` returns the old value: going from A to B gives true, from B to B false.
    return std::exchange(field, value) != value;
}

}  // namespace

ExperimentGroup BasicExperiment::Group() const {
    return forceGroup != kNoGroup ? forceGroup : group;
}

GroupSource BasicExperiment::GroupSource() const {
    return forceGroup != kNoGroup ? GroupSource::ForceGroup : GroupSource::OriginGroup;
}

// Groups count from A = 1, so with three groups A to C match, while D and `Invalidate`, which is
// 0, don't.
bool BasicExperiment::IsMatched(ExperimentGroup candidate) const {
    return candidate > kNoGroup && static_cast<int>(candidate) <= GroupCount();
}

bool BasicExperiment::SetForceGroup(ExperimentGroup newGroup) {
    if (newGroup != forceGroup && newGroup != kNoGroup && !IsMatched(newGroup)) {
        throw std::out_of_range(fmt::format("New group value [{}] exception.", EnumName(newGroup)));
    }
    return Assign(forceGroup, newGroup);
}

bool BasicExperiment::CorrectForceGroup() {
    // With no forced group `IsMatched` is false too, but `Assign` then finds nothing to change and
    // the result is false.
    return !IsMatched(forceGroup) && Assign(forceGroup, kNoGroup);
}

bool BasicExperiment::SyncIdentity(const BasicExperimentConfig& config) {
    // Assigned in a statement of its own: joined directly by `||`, a change of one field would
    // skip the assignment of the other.
    const bool idChanged = Assign(id, config.id);
    return Assign(experimentName, config.experimentName) || idChanged;
}

// With A assigned, B forced and C distributed this gives C; forcing another group then shows no
// effect on the result.
ExperimentGroup LocalExperiment::Group() const {
    return DistributeGroup != kNoGroup ? DistributeGroup : BasicExperiment::Group();
}

GroupSource LocalExperiment::GroupSource() const {
    return DistributeGroup != kNoGroup ? GroupSource::DistributeGroup : BasicExperiment::GroupSource();
}

bool LocalExperiment::Sync(const LocalExpConfig& config) {
    const bool identityChanged = SyncIdentity(config);
    return Assign(weights, config.weights) || identityChanged;
}

bool LocalExperiment::IsConflict(const std::vector<int>& otherWeights) const {
    if (weights.size() != otherWeights.size()) return true;
    if (weights.empty()) return false;

    const bool ownIsLarger = weights[0] >= otherWeights[0];
    const std::vector<int>& larger = ownIsLarger ? weights : otherWeights;
    const std::vector<int>& smaller = ownIsLarger ? otherWeights : weights;
    // Also keeps the division below from dividing by zero.
    if (smaller[0] == 0 && larger[0] != 0) return true;

    // The factor is cut and the first weights aren't compared again, so 5:2 passes for 2:1. A stricter test would
    // regroup players who hold such records.
    const int64_t factor = smaller[0] == 0 ? 1 : int64_t{larger[0]} / smaller[0];
    // For 50:50 against 1:1 the factor is 50, and 50 equals 50 * 1, so there is no conflict. For
    // 50:50 against 1:2 it is, as 50 isn't 100. The 64-bit factor keeps the product from
    // overflowing.
    for (size_t i = 1; i < larger.size(); ++i) {
        if (larger[i] != factor * smaller[i]) return true;
    }
    return false;
}

void LocalExperiment::DistributeGroupTo(ExperimentGroup newGroup) {
    if (newGroup == DistributeGroup) return;
    // `Invalidate` never matches, so this method can't take back a distributed group once it is
    // set.
    if (IsMatched(newGroup)) {
        DistributeGroup = newGroup;
    } else {
        ExperimentLog().Warn(
            fmt::format("Distribute experiment [{}] to new group [{}] exception.", experimentName, EnumName(newGroup)));
    }
}

bool RemoteExperiment::Sync(const RemoteExpConfig& config) {
    // The variants aren't among the stored fields, so replacing them doesn't count as a change.
    VariantInfos = config.variantInfos;
    return SyncIdentity(config);
}

bool RemoteExperiment::Correct() {
    const bool groupChanged = !IsMatched(group) && Assign(group, kNoGroup);
    // `CorrectForceGroup` stands first so that it runs even if the assigned group was cleared.
    return CorrectForceGroup() || groupChanged;
}

std::string RemoteExperiment::GetEntriesDesc() const {
    if (!IsMatched(Group())) return {};
    std::string lines;
    // Group B is 2 and reads index 1. The check above keeps `Invalidate` from turning into an
    // index out of range.
    for (const Argument& argument : VariantInfos[static_cast<size_t>(Group()) - 1].arguments) {
        lines += fmt::format("{}={}\n", argument.key, argument.value);
    }
    return lines;
}

}  // namespace vialto::nimbra
