/*
 * Starts networks, creates their ad clients and supplies the ids used for testing. Initialisation
 * goes through the factory's platform initializer with logging around it. Client creation
 * validates the request, then either makes a new client or hands out a shared one, depending on
 * whether the network serves that format through a single client. The test ids are derived from
 * the unit, made at random or read from the library settings, depending on the network.
 */
#include "mediation/bridge/platform_client.hpp"

#include <map>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/immortal.hpp"
#include "base/random.hpp"
#include "base/text.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/api/local_extra_params.hpp"
#include "mediation/bridge/native_client_factory.hpp"
#include "mediation/bridge/platform_extension.hpp"
#include "mediation/bridge/plugin_manager.hpp"
#include "mediation/config/library_settings.hpp"
#include "mediation/config/mediation_settings.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/request_parameter.hpp"
#include "mediation/util/logging.hpp"

namespace vialto::admux {
namespace {

// Throws for a format other than these three, so a new format must be added here before a caller
// can use it.
std::string ByFormat(AdFormat adFormat, const std::string& banner, const std::string& interstitial,
                     const std::string& reward) {
    if (adFormat == AdFormat::Banner) return banner;
    if (adFormat == AdFormat::Interstitial) return interstitial;
    if (adFormat == AdFormat::Reward) return reward;
    throw std::out_of_range("adFormat");
}

}  // namespace

void PlatformClient::Initialize(const PlatformInfo& platformInfo, InitializedCallback callback) {
    const std::string network = EnumName(platformInfo.platformId);
    L::I(network + "平台初始化 => 开始");
    // The initializer is a temporary that is gone after this statement. The lambda therefore owns
    // copies of all it needs and can be called later.
    Mediation::GetNativeClientFactory().BuildPlatformInitializer()->Initialize(
        platformInfo, [network, callback = std::move(callback)](bool success) {
            L::I(fmt::format("{}平台初始化 => 结束, success={}", network, ToText(success)));
            if (callback) callback(success);
        });
}

std::shared_ptr<IAdClient> PlatformClient::CreateAdClient(const RequestParameter& reqParam,
                                                          const AdParameter& adParam) {
    nimbra::MainThreadSyncContext::CheckMainThreadContext();
    // The cast gives null for a request that isn't for a banner, so only banners have their size
    // checked.
    const auto* banner = dynamic_cast<const BannerRequestParameter*>(&reqParam);
    if (banner && !banner->adSize.Supported()) {
        throw std::invalid_argument("Do not support " + banner->adSize.ToString());
    }

    const Platform network = adParam.GetPlatform();
    if (!Mediation::IsSingleAd(network, reqParam.adFormat)) {
        return PlatformExtension::CreateAdClient(network, reqParam.adFormat);
    }
    // Holds a reference of its own to each shared client, which thus stays alive after its last
    // user lets go.
    static Immortal<std::map<std::string, std::shared_ptr<IAdClient>>> singleAdClientDict;
    // A new key starts as a null pointer. If creation throws, it stays null and the next request
    // tries again.
    std::shared_ptr<IAdClient>& shared = (*singleAdClientDict)[reqParam.AdFormatToKey()];
    if (!shared) shared = PlatformExtension::CreateAdClient(network, reqParam.adFormat);
    return shared;
}

std::string ApplovinPlatformClient::GetMaxCustomData(const LocalExtraParams& localExtraParams) {
    return localExtraParams.BuildDataForCustomData();
}

// Makes up an id for each pair of format and unit and remembers it, so repeated requests in one
// run get the same one. A GUID without its hyphens has 32 digits, of which the first 16 are kept.
std::string ApplovinPlatformClient::GetTestUnitId(AdFormat adFormat, const std::string& unitId) const {
    constexpr size_t kUnitIdLength = 16;
    static Immortal<std::map<std::string, std::string>> testUnitIdMapping;
    std::string& testId = (*testUnitIdMapping)[EnumName(adFormat) + "_" + unitId];
    if (testId.empty()) testId = ReplaceAll(Random::Guid(), "-", "").substr(0, kUnitIdLength);
    return testId;
}

// The prefix selects the kind of test ad: unit "123" becomes "VID_HD_9_16_39S_APP_INSTALL#123" for
// a reward ad and "IMG_16_9_APP_INSTALL#123" for the other two formats.
std::string FaceBookPlatformClient::GetTestUnitId(AdFormat adFormat, const std::string& unitId) const {
    const std::string image = "IMG_16_9_APP_INSTALL#";
    const std::string video = "VID_HD_9_16_39S_APP_INSTALL#";
    return ByFormat(adFormat, image, image, video) + unitId;
}

std::optional<std::string> GooglePlatformClient::GetTestAppId() const {
    const LibrarySettings::AdmobTestIds& ids = LibrarySettings::Current().admobTestIds;
    return Mediation::GetTarget() == Target::Android ? ids.androidApp : ids.iosApp;
}

// The unit id plays no part: all units of a format share one test id.
std::string GooglePlatformClient::GetTestUnitId(AdFormat adFormat, const std::string& /*unitId*/) const {
    const LibrarySettings::AdmobTestIds& ids = LibrarySettings::Current().admobTestIds;
    return ByFormat(adFormat, ids.banner, ids.interstitial, ids.reward);
}

}  // namespace vialto::admux
