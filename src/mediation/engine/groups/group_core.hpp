// The ranking of a placement's units by value.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mediation/config/ad_config.hpp"

namespace vialto::admux {

class BaseRequestGroup;
class IMediationAd;

/// The units that rank just above and just below an ad, with their configured eCPM; -1 where there is none.
struct FbValueScope {
    std::optional<std::string> upperUnitId;
    double upperValue = -1;
    std::optional<std::string> lowerUnitId;
    double lowerValue = -1;
};

class GroupCore {
public:
    using Mediums = std::vector<PlatformMedium>;
    using AdValueProvider = std::function<double(const PlatformMedium&)>;

    /// Highest value first, equal ones as given. Units without a value keep their positions.
    static Mediums SortByPriority(const Mediums& mediums, const AdValueProvider& valueOf);

    /// The waterfall's order: by configured eCPM.
    static Mediums SortByPriority4Serial(const Mediums& mediums);

    /// How many of the group's units rank above `target` at its real value; -1 if its unit isn't among `mediums`.
    static int FindTargetPosition(const Mediums& mediums, const BaseRequestGroup& group, const IMediationAd& target);

    static FbValueScope FindFbValueScope(const Mediums& mediums, const IMediationAd& target);
};

}  // namespace vialto::admux
