#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>

#include "mediation/api/ad_types.hpp"
#include "mediation/config/ad_config.hpp"

namespace vialto::admux {

class IPlatformClient;

/// What a loader can say about a load, by name.
using LoadExtras = std::map<std::string, std::any>;

class IRequestKeyGenerator {
public:
    virtual ~IRequestKeyGenerator() = default;
    virtual std::string GenerateRequestKey() = 0;
};

/// Makes keys of 32 upper-case hexadecimal digits.
class DefaultRequestKeyGenerator final : public IRequestKeyGenerator {
public:
    std::string GenerateRequestKey() override;
};

/// One load request. Everything that takes part in the load, and every ad it yields, shares the one object.
class RequestParameter {
public:
    static constexpr char kKeyCallByUser[] = "CallByUser";

    /// Copies the placement and the global configuration that are in force now.
    RequestParameter(AdFormat format, std::string scene, std::string placement);
    virtual ~RequestParameter() = default;

    void MergeExtraParams(const LoadExtras& extraParams);
    /// "cache" unless the game itself asked for this load.
    std::string GetScene() const;
    /// Requests with the same key share a single-ad client.
    virtual std::string AdFormatToKey() const;
    std::string ToString() const;

    const std::string requestKey;
    const AdFormat adFormat;
    const std::string placementId;
    /// Empty if the placement isn't configured.
    MediationController controller;
    AdsGlobalConfig adsGlobalConfig;
    /// Set by the load method from the fill history.
    double floorPrice = 0;
    /// Set by the cache when it hands out an ad of this request.
    bool adSlotConsumed = false;

private:
    std::string _scene;
    bool _callByUser = false;
};

class BannerRequestParameter final : public RequestParameter {
public:
    BannerRequestParameter(std::string scene, std::string placement, AdPosition position, AdSize size);

    std::string AdFormatToKey() const override;

    const AdPosition adPosition;
    const AdSize adSize;
};

/// One ad unit within a load request.
struct AdParameter {
    AdParameter(IPlatformClient* client, std::string requestedUnitId, PlatformMedium configured);

    float ECpm() const { return medium.extra_data.ecpm; }
    Platform GetPlatform() const { return medium.platform_id; }
    const std::string& SdkAppID() const { return medium.placement_app_id; }
    /// The unit id as configured.
    const std::string& SdkUnitId() const { return medium.placement_id; }

    /// Negative if this one comes first, which the higher eCPM does; 1 against nothing.
    int CompareTo(const AdParameter* other) const;
    std::string ToString() const;
    std::string ToSimpleString() const;

    /// Lives for the process. Null for a network that didn't initialise.
    IPlatformClient* platformClient;
    PlatformMedium medium;
    /// The medium's position in its placement.
    int adStep;
    /// The unit id that the network is asked for, which in test mode is a test unit.
    std::string reqSdkUnitId;

    // Set by the price-tier groups.
    std::optional<std::string> requestType;
    int downwardTimes = 0;
};

}  // namespace vialto::admux
