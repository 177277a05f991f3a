/*
 * Narrows a request's units of one platform to a few tiers and leaves other platforms' units
 * alone. The platform's units are numbered from 0 in request order; a stored level picks the
 * indexes, and cached units may shift them. Without tiers, all units stay.
 */
#include "mediation/engine/groups/cs_conf_provider.hpp"

#include <algorithm>
#include <numeric>

#include "base/encoding.hpp"
#include "base/text.hpp"
#include "mediation/cache/ad_cache_holder.hpp"
#include "mediation/storage/ad_prefs.hpp"

namespace vialto::admux {
namespace {

using Conf = CsConfProvider::Conf;

bool Holds(const std::vector<int>& indexes, int index) {
    return std::ranges::find(indexes, index) != indexes.end();
}

/// The three cheapest units, down to the level's lowest tier, that have no ad in the cache; topped up from the tiers.
std::vector<int> AvoidCachedUnits(const Conf& conf, const std::set<std::string>& cached) {
    std::vector<int> chosen;
    // With tiers 4, 5 and 6 and only unit 5 cached, this picks 6, 4 and 3.
    for (int index = conf.normalLevelIndexes.back(); index >= 0 && chosen.size() < CsConfProvider::kTiers; --index) {
        if (!cached.contains(conf.originCsPlatformUnits[index])) chosen.push_back(index);
    }
    for (const int tier : conf.normalLevelIndexes) {
        if (chosen.size() < CsConfProvider::kTiers && !Holds(chosen, tier)) chosen.push_back(tier);
    }
    // Ascending like the normal tiers, so `ChooseTiers` can compare the two lists.
    std::ranges::sort(chosen);
    return chosen;
}

void ChooseTiers(Conf& conf, const RequestParameter& reqParam) {
    const int count = static_cast<int>(conf.originCsPlatformUnits.size());
    const int stored = AdPrefs::GetCsLevel(conf.levelKey);
    // Of 10 units, levels 0 to 7 fit, as level 7 already takes 7, 8 and 9; anything else counts as
    // no level.
    conf.level = stored >= 0 && stored <= count - CsConfProvider::kTiers ? stored : CsConfProvider::kNoLevel;
    conf.optimizedLevelIndexes = conf.normalLevelIndexes = CsConfProvider::GetLevelIndexes(conf.level, count);

    AdCacheHolder& cache = AdCacheHolder::GetInstance(reqParam.adFormat);
    if (reqParam.controller.concurrent == ConcurrentMode::CsV11 && conf.csPlatform == Platform::Admob &&
        conf.level != CsConfProvider::kNoLevel && cache.L1CachedCount() > 0) {
        conf.optimizedLevelIndexes = AvoidCachedUnits(conf, cache.GetCachedAdMobUnits());
        conf.chosenCsV11OptimizeStrategy = conf.optimizedLevelIndexes != conf.normalLevelIndexes;
    }
}

}  // namespace

std::optional<int> Conf::OrderOf(const AdParameter& unit) const {
    int order = 0;
    for (const AdParameter& selected : selectedRequests) {
        // Units of other platforms in between don't raise the order.
        if (selected.GetPlatform() != csPlatform) continue;
        if (selected.medium == unit.medium) return order;
        ++order;
    }
    return std::nullopt;
}

Conf CsConfProvider::GenerateCsConf(const RequestParameter& reqParam, const std::vector<AdParameter>& requests,
                                    Platform csPlatform) {
    Conf conf{.csPlatform = csPlatform};
    for (const AdParameter& unit : requests) {
        if (unit.GetPlatform() == csPlatform) conf.originCsPlatformUnits.push_back(unit.SdkUnitId());
    }
    // The key hashes the ids in order, so a changed or reordered list doesn't pick up the level
    // stored for the old one.
    conf.levelKey = ToUpper(Md5Hex(Join(conf.originCsPlatformUnits, ",")));

    if (conf.HasTiers()) {
        ChooseTiers(conf, reqParam);
    } else {
        conf.normalLevelIndexes.resize(conf.originCsPlatformUnits.size());
        std::iota(conf.normalLevelIndexes.begin(), conf.normalLevelIndexes.end(), 0);
        conf.optimizedLevelIndexes = conf.normalLevelIndexes;
    }

    int csIndex = 0;
    for (const AdParameter& unit : requests) {
        // `csIndex` moves only on units of this platform, as `||` skips its right side for the
        // others.
        if (unit.GetPlatform() != csPlatform || Holds(conf.optimizedLevelIndexes, csIndex++)) {
            conf.selectedRequests.push_back(unit);
        }
    }
    return conf;
}

std::vector<int> CsConfProvider::GetLevelIndexes(int level, int count) {
    // Integer division rounds down: 10 units give 3, 5 and 9.
    if (level == kNoLevel) return {2 * count / 5 - 1, 2 * count / 3 - 1, count - 1};
    return {level, level + 1, level + 2};
}

int CsConfProvider::GenerateNewLevel(int count, int hitIndex) {
    // Puts the hit in the middle of the new tiers where it can: of 10 units, hit 5 gives level 4,
    // while hits 0 and 9 give 0 and 7. `clamp` needs `count` to be at least `kTiers`.
    return std::clamp(hitIndex - 1, 0, count - kTiers);
}

}  // namespace vialto::admux
