/*
 * Turns typed settings into the texts that the plug-in stores by group and key, and parses them
 * back. The setters and getters go through one plug-in manager, most of them by way of Configure
 * and Configured, which fix the group. Nothing is cached here: a getter asks the manager again at
 * each call. The unit lists for AppLovin are gathered from the controllers first and then written
 * as one JSON text.
 */
#include "mediation/bridge/plugin_manager_helper.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/immortal.hpp"
#include "base/text.hpp"
#include "mediation/bridge/native_client_factory.hpp"
#include "mediation/bridge/platform_client.hpp"
#include "mediation/bridge/platform_extension.hpp"
#include "mediation/bridge/plugin_manager.hpp"
#include "mediation/config/kx_remote_config.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/util/logging.hpp"

namespace vialto::admux {
namespace {

constexpr char kGroupId4Configuration[] = "configuration";
constexpr char kGroupId4BannerMargins[] = "banner_margins";
constexpr char kGroupIdDeviceInfo[] = "group_id_device_info";

constexpr char kKeyDeviceInfo[] = "key_device_info";
constexpr char kKeyAppResumedTime[] = "app_resumed_time";
constexpr char kKeyAdaptiveBanner[] = "adaptive_banner";
constexpr char kKeyAdaptiveBannerHeightInPx[] = "adaptive_banner_height_in_px";
constexpr char kKeyIOSAttAllowed[] = "key_ios_att_allowed";
constexpr char kKeyPrivacyRefused[] = "key_privacy_refused";
constexpr char kKeyDoNotSellRegion[] = "key_do_not_sell_region";
constexpr char kKeyUmpConsentStatus[] = "key_ump_consent_status";
constexpr char kKeyPrefixPlacementIds[] = "key_placement_ids_";
constexpr char kKeySamplePrefix[] = "key_sample_";
constexpr char kKeyTpxEnabled[] = "key_tpx_enabled";
constexpr char kKeyTradplusConfig[] = "key_tradplus_config";
constexpr char kKeyMaxAdxMockConfig[] = "key_max_adx_mock_config";

using UnitIdsByFormat = OrderedMap<AdFormat, std::vector<std::string>>;

// The factory is asked on the first call, and later calls reuse that manager, so the factory has
// to be in place before any setting is touched.
IPluginManager& Manager() {
    static Immortal<std::unique_ptr<IPluginManager>> manager(Mediation::GetNativeClientFactory().BuildPluginManager());
    return **manager;
}

void Configure(const std::string& key, const std::string& value) {
    Manager().SetExtraParameter(kGroupId4Configuration, key, value);
}

// A missing setting and an empty one look the same to the caller.
std::string Configured(const std::string& key) {
    return Manager().GetExtraParameter(kGroupId4Configuration, key).value_or("");
}

// Keeps the order of first appearance: adding a, b, a leaves a, b. The search is linear, which
// suits short lists.
void AddOnce(std::vector<std::string>& ids, const std::string& id) {
    if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
}

// Puts the network's test units behind the configured ones. It loops over a copy because AddOnce
// appends to `ids`, which could invalidate the iterators of a loop over it.
void AddTestUnitIds(std::vector<std::string>& ids, Platform network, AdFormat format) {
    std::vector<std::string> configured = ids;
    // The extra empty id makes the client name a test unit even if none is configured for the
    // format. A client that merely returns the id it was given adds nothing: its real ids are
    // already in the list, and the empty one is dropped as blank.
    configured.emplace_back();
    for (const std::string& id : configured) {
        const std::string testId = PlatformExtension::GetPlatformClient(network).GetTestUnitId(format, id);
        if (!IsBlank(testId)) AddOnce(ids, testId);
    }
}

// Without controllers the map is empty. Otherwise all three formats get an entry, if need be with
// an empty list. In test mode this has to run on the main thread, since GetPlatformClient checks
// for it.
UnitIdsByFormat GetAllPlacementIdsBy(Platform network, const std::vector<MediationController>& controllers) {
    UnitIdsByFormat all;
    if (controllers.empty()) return all;
    for (const AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Reward}) {
        std::vector<std::string>& ids = all[format];
        for (const MediationController& controller : controllers) {
            if (controller.Format() != format) continue;
            for (const PlatformMedium& medium : controller.ad) {
                if (medium.platform_id == network) AddOnce(ids, medium.placement_id);
            }
        }
        if (Mediation::Instance().TestMode()) AddTestUnitIds(ids, network, format);
    }
    return all;
}

}  // namespace

void PluginManagerHelper::Initialize(bool testMode, bool debugMode, InitializedCallback initializedCallback) {
    Manager().Initialize(testMode, debugMode, std::move(initializedCallback));
}

void PluginManagerHelper::SetPrivacyRefused(bool refused) {
    Configure(kKeyPrivacyRefused, ToText(refused));
}

void PluginManagerHelper::SetDoNotSellRegion(bool doNotSell) {
    Configure(kKeyDoNotSellRegion, ToText(doNotSell));
}

void PluginManagerHelper::SetUmpConsentStatus(platform::ConsentStatus consentStatus) {
    // Any other status writes nothing, so a "1" from an earlier call stays in place.
    if (consentStatus == platform::ConsentStatus::NotRequired) Configure(kKeyUmpConsentStatus, "1");
}

void PluginManagerHelper::SetIOSAttAllowedStatus(bool allowed) {
    Configure(kKeyIOSAttAllowed, ToText(allowed));
}

bool PluginManagerHelper::AdaptiveBanner() {
    return ParseBool(Configured(kKeyAdaptiveBanner)).value_or(false);
}

void PluginManagerHelper::SetAdaptiveBanner(bool adaptive) {
    Configure(kKeyAdaptiveBanner, ToText(adaptive));
}

int PluginManagerHelper::GetAdaptiveBannerHeightInPx() {
    return ParseInt(Configured(kKeyAdaptiveBannerHeightInPx)).value_or(0);
}

// The text holds left, top, right and bottom, with the sides fixed at 0: top 10 and bottom 20
// become "0,10,0,20". GetVerticalMargins relies on these positions.
void PluginManagerHelper::SetVerticalMargins(AdSize adSize, int top, int bottom) {
    Manager().SetExtraParameter(kGroupId4BannerMargins, BuildKey4BannerMargins(adSize),
                                fmt::format("0,{},0,{}", top, bottom));
}

PluginManagerHelper::VerticalMargins PluginManagerHelper::GetVerticalMargins(AdSize adSize) {
    const auto text = Manager().GetExtraParameter(kGroupId4BannerMargins, BuildKey4BannerMargins(adSize));
    std::vector<std::string> leftTopRightBottom = Split(text.value_or(""), ',');
    // Pads a short or missing text to four parts, so that indexes 1 and 3 exist: "0,10" reads as
    // top 10 and bottom 0.
    leftTopRightBottom.resize(4);
    return {ParseInt(leftTopRightBottom[1]).value_or(0), ParseInt(leftTopRightBottom[3]).value_or(0)};
}

// Reading and writing share this key, so margins are found again only for exactly the same size:
// 320 by 50 gives "320_50".
std::string PluginManagerHelper::BuildKey4BannerMargins(AdSize adSize) {
    return fmt::format("{}_{}", adSize.width, adSize.height);
}

std::string PluginManagerHelper::GetDeviceInfo() {
    return Manager().GetExtraParameter(kGroupIdDeviceInfo, kKeyDeviceInfo).value_or("");
}

int64_t PluginManagerHelper::GetAppResumedTime() {
    constexpr int64_t kMillisecondsPerSecond = 1000;
    // The stored figure is in milliseconds, and the division drops the rest: 1999 gives 1. A
    // missing setting gives 0.
    return ParseInt64(Configured(kKeyAppResumedTime)).value_or(0) / kMillisecondsPerSecond;
}

void PluginManagerHelper::SetApplovinPlacementIds(const std::vector<MediationController>& controllers) {
    constexpr Platform kNetwork = Platform::Applovin;
    const std::string json = ToJsonText(GetAllPlacementIdsBy(kNetwork, controllers));
    L::I(fmt::format("初始化 {} 平台信息: {}", EnumName(kNetwork), json));
    // The network's number ends the key, which would keep the lists of different networks apart.
    Configure(kKeyPrefixPlacementIds + ToText(static_cast<int>(kNetwork)), json);
}

void PluginManagerHelper::SetTradPlusConfig(const AdsGlobalConfig::TradPlus& tradPlus) {
    // One unit with an id is enough to pass; units with empty lists are then written along with
    // it.
    const bool hasIds = std::ranges::any_of(tradPlus.ad_units, [](const auto& unit) { return !unit.ids.empty(); });
    if (IsBlank(tradPlus.app_id) || !hasIds) return;
    UnitIdsByFormat ids;
    for (const auto& unit : tradPlus.ad_units) ids[unit.Format()] = unit.ids;
    // The app id is the object's one key, and its value maps the formats to their unit ids.
    Configure(kKeyTradplusConfig, DumpJson(Json::object({{tradPlus.app_id, ToJson(ids)}})));
}

void PluginManagerHelper::SetMaxAdxMockInfo(const std::optional<std::vector<AdsGlobalConfig::MaxAdxMockInfo>>& infos) {
    // No value leaves the setting as it was, whereas an empty list is still written and replaces
    // the earlier one.
    if (infos) Configure(kKeyMaxAdxMockConfig, ToJsonText(*infos));
}

void PluginManagerHelper::SetTpxStrategy() {
    // An unknown remote value counts as off, and off writes nothing, so a setting made earlier
    // stays.
    if (KXRemoteConfig::IsTpxEnable().value_or(false)) Configure(kKeyTpxEnabled, ToText(true));
}

void PluginManagerHelper::SetSampleSettings(const std::string& key, bool shouldSample) {
    Configure(kKeySamplePrefix + key, ToText(shouldSample));
}

}  // namespace vialto::admux
