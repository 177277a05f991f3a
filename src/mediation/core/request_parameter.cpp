/*
 * Describes a load request and the ad units tried for it. Building a request fixes its key and
 * takes the placement's controller and the global configuration from `Mediation`, so the load
 * works from that snapshot. Extras merged later decide which scene is reported. An ad unit pairs a
 * configured medium with the client and the unit id used for asking, and is ordered by that
 * medium.
 */
#include "mediation/core/request_parameter.hpp"

#include <utility>

#include <fmt/format.h>

#include "base/encoding.hpp"
#include "base/format.hpp"
#include "base/random.hpp"
#include "base/text.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/mediation_api_impl.hpp"
#include "mediation/util/extensions.hpp"
#include "mediation/util/field_text.hpp"
#include "mediation/util/game_time.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::admux {

// The GUID and the salt, which is below 1,000,000, keep the hashed text different even for two
// requests made by the same app at the same timestamp.
std::string DefaultRequestKeyGenerator::GenerateRequestKey() {
    constexpr int kSaltLimit = 1'000'000;
    const std::string& package = platform::Get<platform::IDevice>().App().id;
    const std::string guid = Random::Guid();
    const int salt = Random::Range(0, kSaltLimit);
    return ToUpper(Md5Hex(fmt::format("{}{}{}{}", package, guid, GameTime::GetTimestamps(), salt)));
}

// Members initialise in declaration order. `placementId` must stay declared before `controller`,
// whose lookup reads the member because `placement` has been moved from by then.
RequestParameter::RequestParameter(AdFormat format, std::string scene, std::string placement)
    : requestKey(DefaultRequestKeyGenerator().GenerateRequestKey()),
      adFormat(format),
      placementId(std::move(placement)),
      controller(Mediation::Instance().ApiImpl().FindControllerForPlacementId(placementId)),
      adsGlobalConfig(Mediation::Instance().ApiImpl().SessionAdsGlobalConfig()),
      _scene(std::move(scene)) {}

// A merge without the flag resets it to false, so `GetScene` goes back to "cache".
void RequestParameter::MergeExtraParams(const LoadExtras& extraParams) {
    _callByUser = Extensions::TryGetValue<bool>(extraParams, kKeyCallByUser).value_or(false);
}

std::string RequestParameter::GetScene() const {
    return _callByUser ? _scene : "cache";
}

std::string RequestParameter::AdFormatToKey() const {
    return ToLower(EnumName(adFormat));
}

std::string RequestParameter::ToString() const {
    return FieldText({{"RequestKey", requestKey},
                      {"Scene", GetScene()},
                      {"PlacementId", placementId},
                      {"AdFormat", ToText(adFormat)},
                      {"Controller", controller.ToString()},
                      {"AdsGlobalConfig", ToJsonText(adsGlobalConfig)}});
}

BannerRequestParameter::BannerRequestParameter(std::string scene, std::string placement, AdPosition position,
                                               AdSize size)
    : RequestParameter(AdFormat::Banner, std::move(scene), std::move(placement)), adPosition(position), adSize(size) {}

// The size is part of the key, so a 320 by 50 banner gives "banner_320_50" and doesn't share a
// client with a banner of another size.
std::string BannerRequestParameter::AdFormatToKey() const {
    return fmt::format("{}_{}_{}", RequestParameter::AdFormatToKey(), adSize.width, adSize.height);
}

AdParameter::AdParameter(IPlatformClient* client, std::string requestedUnitId, PlatformMedium configured)
    : platformClient(client),
      medium(std::move(configured)),
      adStep(medium.index),
      reqSdkUnitId(std::move(requestedUnitId)) {}

int AdParameter::CompareTo(const AdParameter* other) const {
    return other ? medium.CompareTo(other->medium) : 1;
}

std::string AdParameter::ToString() const {
    // The client's entry stays blank when there is no client, though the medium still knows its
    // platform.
    return FieldText({{"PlatformClient", platformClient ? ToText(GetPlatform()) : ""},
                      {"Medium", medium.ToString()},
                      {"AdStep", ToText(adStep)},
                      {"ReqSdkUnitId", reqSdkUnitId}});
}

std::string AdParameter::ToSimpleString() const {
    return fmt::format("AdStep: {}, {}, ReqSdkUnitId: {}", adStep, medium.ToString(), reqSdkUnitId);
}

}  // namespace vialto::admux
