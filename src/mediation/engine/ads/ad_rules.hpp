#pragma once

#include "mediation/core/plugin_ad.hpp"
#include "mediation/core/request_parameter.hpp"

namespace vialto::admux {

struct AdValueTransformer {
    /// What the network says the ad is worth, or else the unit's configured eCPM.
    static double Transform(const IPluginAd* ad, const AdParameter& adParam);
};

struct DuplicateAdProcessor {
    /// Whether an earlier loaded ad of this process stood for the same native one, which can happen only where a
    /// network keeps one ad a unit. There it throws `std::invalid_argument` if the unit or the ad has no id.
    static bool IsDuplicateAd(const RequestParameter& reqParam, const AdParameter& adParam, const IPluginAd* ad);
};

}  // namespace vialto::admux
