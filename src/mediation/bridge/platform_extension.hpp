#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mediation/api/ad_types.hpp"

namespace vialto::admux {

class IAdClient;
class IPlatformClient;

struct PlatformConfigurationAttribute {
    /// The start-up waits for this network's answer, and uses the network only if that is a success.
    bool initSucceedRequired = false;
};

/// The targets on which a network needs an app key.
struct MatchKeys {
    bool android = false;
    bool iOS = false;
};

/// What the library has for each ad network.
struct PlatformExtension {
    /// The network's one client, made on first use. Main thread only.
    static IPlatformClient& GetPlatformClient(Platform platform);
    /// Throws `std::invalid_argument` for anything but the five networks.
    static std::unique_ptr<IPlatformClient> CreatePlatformClient(Platform platform);
    static std::optional<std::string> GetTestAppId(Platform platform);

    /// A new ad client of the network's model for this format; null for an unknown format.
    static std::shared_ptr<IAdClient> CreateAdClient(Platform platform, AdFormat adFormat);

    /// Throws `std::out_of_range` for anything but the five networks.
    static bool IsInitSucceedRequired(Platform platform);

    /// `T` is one of the two records above.
    template <class T>
    static std::optional<T> GetAttributeOfType(Platform platform);
};

template <>
std::optional<PlatformConfigurationAttribute> PlatformExtension::GetAttributeOfType(Platform platform);
template <>
std::optional<MatchKeys> PlatformExtension::GetAttributeOfType(Platform platform);

}  // namespace vialto::admux
