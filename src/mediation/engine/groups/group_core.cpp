/*
 * Orders units by value and finds where a loaded ad stands among them. The ad's position and its
 * neighbours both come from RankWithTarget, which values the ad's own unit at what the ad is worth
 * and the others at their configured eCPM, then sorts with SortByPriority. Nothing is kept between
 * calls, and the callers' lists stay as they were.
 */
#include "mediation/engine/groups/group_core.hpp"

#include <algorithm>

#include "mediation/engine/groups/request_group.hpp"

namespace vialto::admux {
namespace {

using Mediums = GroupCore::Mediums;

bool IsUnit(const PlatformMedium& medium, const AdParameter& unit) {
    return medium.platform_id == unit.GetPlatform() && medium.placement_id == unit.SdkUnitId();
}

double ConfiguredValue(const PlatformMedium& medium) {
    return medium.extra_data.ecpm;
}

/// Ranks the target's own unit by what the ad is really worth, and gives its position, or -1.
int RankWithTarget(Mediums& mediums, const IMediationAd& target) {
    const auto isTarget = [&](const PlatformMedium& medium) { return IsUnit(medium, target.AdParam()); };
    // An ad worth 0 or less leaves its unit in the place it was given, like any other without a
    // value.
    mediums = GroupCore::SortByPriority(mediums, [&](const PlatformMedium& medium) {
        return isTarget(medium) ? target.GetValue() : ConfiguredValue(medium);
    });
    const auto found = std::ranges::find_if(mediums, isTarget);
    return found == mediums.end() ? -1 : static_cast<int>(found - mediums.begin());
}

}  // namespace

Mediums GroupCore::SortByPriority(const Mediums& mediums, const AdValueProvider& valueOf) {
    const auto hasValue = [&](const PlatformMedium& medium) { return valueOf(medium) > 0; };
    Mediums valued;
    std::ranges::copy_if(mediums, std::back_inserter(valued), hasValue);
    std::ranges::stable_sort(valued, std::greater(), valueOf);

    Mediums ranked;
    auto next = valued.begin();
    // Refills only the places that held a valued unit: values 3, 0, 5, 4 become 5, 0, 4, 3. As
    // long as valueOf answers alike each time, there are as many such places as sorted units, so
    // next can't run past the end.
    for (const PlatformMedium& medium : mediums) ranked.push_back(hasValue(medium) ? *next++ : medium);
    return ranked;
}

Mediums GroupCore::SortByPriority4Serial(const Mediums& mediums) {
    return SortByPriority(mediums, ConfiguredValue);
}

int GroupCore::FindTargetPosition(const Mediums& mediums, const BaseRequestGroup& group, const IMediationAd& target) {
    Mediums rivals;
    // The target's unit is kept even if the group doesn't list it, or it couldn't be placed. With
    // configured values 5, 3 and 1, an ad of the last unit that is worth 4 gets position 1.
    std::ranges::copy_if(mediums, std::back_inserter(rivals), [&](const PlatformMedium& medium) {
        return IsUnit(medium, target.AdParam()) ||
               std::ranges::any_of(group.Requests(), [&](const AdParameter& unit) { return IsUnit(medium, unit); });
    });
    return RankWithTarget(rivals, target);
}

FbValueScope GroupCore::FindFbValueScope(const Mediums& mediums, const IMediationAd& target) {
    Mediums ranked = mediums;
    const int position = RankWithTarget(ranked, target);
    FbValueScope scope;
    if (position > 0) {
        scope.upperUnitId = ranked[position - 1].placement_id;
        scope.upperValue = ConfiguredValue(ranked[position - 1]);
    }
    if (position + 1 < std::ssize(ranked)) {
        scope.lowerUnitId = ranked[position + 1].placement_id;
        scope.lowerValue = ConfiguredValue(ranked[position + 1]);
    }
    return scope;
}

}  // namespace vialto::admux
