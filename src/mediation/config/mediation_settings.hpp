#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/task.hpp"
#include "mediation/api/ad_types.hpp"

// The build-time settings of the ad library. Fields are named after their JSON keys.

namespace vialto::admux {

/// The tracking-permission prompt in one language.
struct UserTrackingUsageDescription {
    enum class Key { En, ZhHans, ZhHant, De, Es, Fr, Ja, Ko };

    static std::vector<UserTrackingUsageDescription> Defaults();

    Key Name = Key::En;
    std::string DisplayName{};
    std::string localizationName{};
    std::string content{};
};

struct MetaKey {
    std::string android{};
    std::string iOS{};
    std::string extraArguments{};
};

/// One ad network that the app may carry.
struct PlatformInfo {
    /// Whether this build carries it, which the SDK version of the target says.
    bool IsRuntimeValid() const;
    /// In test mode the network's test app id, if it has one.
    std::string GetAppKey() const;

    Platform platformId = Platform::CoreFramework;
    std::string androidVersionName{};
    std::string iosVersionName{};
    MetaKey metaKeys{};
};

struct MediationSettings {
    /// Reads the settings resource in the background. Fails if that is missing, blank or malformed.
    static Task<MediationSettings> RetrieveAsync();
    static MediationSettings RetrieveSync(bool throwException);
    /// Without `throwException`, a missing or blank `resource` gives the defaults.
    static MediationSettings Retrieve(const std::optional<std::string>& resource, bool throwException);

    /// Throws `std::runtime_error` if the target has none.
    std::string TargetAppId() const;
    std::string TargetAppId(Target target) const;

    /// An empty record if the network isn't listed.
    PlatformInfo SearchPlatform(Platform platform) const;
    /// The networks that the library knows and this build carries, in order.
    std::vector<PlatformInfo> SupportedRuntimePlatforms() const;

    /// For all targets; see `AppIdParser`.
    std::string appId{};
    std::string appStoreUrl{};
    bool localizeUserTrackingUsageDescriptionSetting = true;
    std::vector<UserTrackingUsageDescription> userTrackingUsageDescriptions = UserTrackingUsageDescription::Defaults();
    std::vector<PlatformInfo> platforms{};
};

}  // namespace vialto::admux
