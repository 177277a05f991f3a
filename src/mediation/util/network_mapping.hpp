#pragma once

#include <string_view>

#include "mediation/api/ad_types.hpp"

namespace vialto::admux {

/// Our network ids for the networks that a mediating one gets its ads from.
struct NetworkMapping {
    static constexpr int kUnknownNetwork = -1;

    /// Only AppLovin mediates, and only the name it reports is to be trusted.
    static int TransformNetworkId(Platform mediationPlatform, std::string_view networkId, std::string_view networkName);
    static int ToAdsNetworkIdForApplovin(std::string_view networkName);
};

}  // namespace vialto::admux
