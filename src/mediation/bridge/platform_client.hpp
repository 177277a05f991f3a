#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mediation/api/ad_types.hpp"
#include "mediation/bridge/android_ad_bridge.hpp"

namespace vialto::admux {

class IAdClient;
class LocalExtraParams;
class RequestParameter;
struct AdParameter;

/// One ad network: starts it, knows its test ids, and makes the ad clients for its units. Main thread only.
class IPlatformClient {
public:
    virtual ~IPlatformClient() = default;

    virtual bool IsSupport(Platform platform, AdFormat adFormat) const = 0;
    virtual std::optional<std::string> GetTestAppId() const = 0;
    /// `callback` may be empty.
    virtual void Initialize(const PlatformInfo& platformInfo, InitializedCallback callback) = 0;
    /// A new client, or for the single-ad model the one that all requests of the same key share. Null for an unknown
    /// format; throws `std::invalid_argument` for a banner of an unsupported size.
    virtual std::shared_ptr<IAdClient> CreateAdClient(const RequestParameter& reqParam, const AdParameter& adParam) = 0;
    /// The unit to ask for in test mode.
    virtual std::string GetTestUnitId(AdFormat adFormat, const std::string& unitId) const = 0;
};

class PlatformClient : public IPlatformClient {
public:
    bool IsSupport(Platform, AdFormat) const final { return true; }
    std::optional<std::string> GetTestAppId() const override { return std::nullopt; }
    void Initialize(const PlatformInfo& platformInfo, InitializedCallback callback) final;
    std::shared_ptr<IAdClient> CreateAdClient(const RequestParameter& reqParam, const AdParameter& adParam) final;
    std::string GetTestUnitId(AdFormat, const std::string& unitId) const override { return unitId; }
};

class AdxPlatformClient final : public PlatformClient {};

class AmazonPlatformClient final : public PlatformClient {};

class ApplovinPlatformClient final : public PlatformClient {
public:
    /// The JSON that goes with the show of a fullscreen ad.
    static std::string GetMaxCustomData(const LocalExtraParams& localExtraParams);

    /// A made-up id, which stays the same for the format and unit until the next launch.
    std::string GetTestUnitId(AdFormat adFormat, const std::string& unitId) const override;
};

class FaceBookPlatformClient final : public PlatformClient {
public:
    std::string GetTestUnitId(AdFormat adFormat, const std::string& unitId) const override;
};

class GooglePlatformClient final : public PlatformClient {
public:
    std::optional<std::string> GetTestAppId() const override;
    /// The format's sample unit, whatever `unitId` is.
    std::string GetTestUnitId(AdFormat adFormat, const std::string& unitId) const override;
};

}  // namespace vialto::admux
