#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mediation/core/request_parameter.hpp"

namespace vialto::admux {

/// Chooses three of one network's units, the CS units, as this load's tiers. They are listed dearest first, and level
/// L stands for the units L, L + 1 and L + 2. The level is remembered for each list of units.
class CsConfProvider {
public:
    static constexpr int kTiers = 3;
    /// No level is known yet, so the tiers are spread over the whole list.
    static constexpr int kNoLevel = -1;

    struct Conf {
        /// With too few units to choose from, all are asked and nothing is remembered.
        bool HasTiers() const { return std::ssize(originCsPlatformUnits) > kTiers; }
        /// The place of a unit among those asked, from the dearest.
        std::optional<int> OrderOf(const AdParameter& unit) const;

        Platform csPlatform = Platform::CoreFramework;
        /// What the group asks: the other networks' units, and the chosen CS units.
        std::vector<AdParameter> selectedRequests;
        /// The ids of all CS units. The two lists of indexes point into this one.
        std::vector<std::string> originCsPlatformUnits;
        /// The level's tiers, and the units asked in their place.
        std::vector<int> normalLevelIndexes;
        std::vector<int> optimizedLevelIndexes;
        std::string levelKey;
        int level = kNoLevel;
        /// Units that have an ad in the cache were replaced by dearer ones.
        bool chosenCsV11OptimizeStrategy = false;
    };

    static Conf GenerateCsConf(const RequestParameter& reqParam, const std::vector<AdParameter>& requests,
                               Platform csPlatform);

    /// The tiers of `level` among `count` units.
    static std::vector<int> GetLevelIndexes(int level, int count);

    /// The level whose middle tier is the unit `hitIndex`, or the nearest there is.
    static int GenerateNewLevel(int count, int hitIndex);
};

}  // namespace vialto::admux
