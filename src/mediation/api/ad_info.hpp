#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mediation/api/ad_types.hpp"

namespace vialto::admux {

/// The revenue of one impression.
struct AdValue {
    /// What an impression earns at `eCpm` dollars a thousand, to the nearest micro, halves to even.
    static AdValue FromECpm(double eCpm);

    std::string ToString() const;
    bool operator==(const AdValue&) const = default;

    int64_t value = 0;  ///< In millionths of the currency.
    std::string currencyCode{};
};

/// One ad, as the game sees it.
struct AdInfo {
    std::string ToString() const;

    AdFormat adFormat = AdFormat::UnKnown;
    Platform platform = Platform::CoreFramework;
    std::string unitId{};
    AdValue adValue{};
    /// The scene of the load or the trigger, or the placement name that the network reported.
    std::optional<std::string> placementName{};
    /// The network that served the ad: `platform`, unless that only mediated it.
    int networkId = -1;
    /// Known only from a mediating network.
    std::optional<std::string> networkName{};
    std::optional<std::string> networkPlacement{};
};

}  // namespace vialto::admux
