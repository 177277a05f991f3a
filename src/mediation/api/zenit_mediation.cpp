/*
 * Forwards the game's settings and start-up calls to the rest of the library, and turns ads into
 * the `AdInfo` that the game's listeners get. Loaded, winning and clicked ads pass through
 * `MediationAd2AdInfo`, while a payment is built from its own arguments. The events are raised on
 * the one `Instance()`, so that is where the game has to subscribe.
 */
#include "mediation/api/zenit_mediation.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "base/immortal.hpp"
#include "base/text.hpp"
#include "mediation/api/abs_ad_loader.hpp"
#include "mediation/bridge/plugin_manager_helper.hpp"
#include "mediation/consent/ump_controller.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/mediation_ad.hpp"
#include "mediation/core/request_parameter.hpp"
#include "mediation/util/logging.hpp"
#include "mediation/util/network_mapping.hpp"

namespace vialto::admux {
namespace {

// A tenth of a currency unit, counted in millionths.
constexpr int64_t kLeastTestMicros = 100'000;

std::optional<std::string> UnlessEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

// The reported id counts only for a mediating platform, and only if it is known. With 50027
// mediating, a reported 50001 gives 50001 and an unknown id gives 50027; a platform that doesn't
// mediate gives its own id whatever is reported.
int ServingNetwork(Platform platform, int reportedId) {
    const bool known = Mediation::IsMediationPlatform(platform) && reportedId != NetworkMapping::kUnknownNetwork;
    return known ? reportedId : static_cast<int>(platform);
}

// The caller passes `scene`, since it is the load's for a loaded ad and the trigger's for a click.
// A network id that can't be read as a number counts as unknown, and empty names become nullopt.
AdInfo MediationAd2AdInfo(const IMediationAd& ad, std::optional<std::string> scene) {
    const Platform platform = ad.AdParam().GetPlatform();
    const ExtraData& extra = ad.GetExtraData();
    return {.adFormat = ad.ReqParam()->adFormat,
            .platform = platform,
            .unitId = ad.AdParam().SdkUnitId(),
            // Facebook's bids may not be passed on.
            .adValue = AdValue::FromECpm(platform == Platform::Facebook ? 0 : ad.GetValue()),
            .placementName = std::move(scene),
            .networkId = ServingNetwork(platform, ParseInt(extra.networkId).value_or(NetworkMapping::kUnknownNetwork)),
            .networkName = UnlessEmpty(extra.networkName),
            .networkPlacement = UnlessEmpty(extra.networkPlacement)};
}

void LogTestPayment(const AdInfo& paid, int64_t originValue, bool withNetwork) {
    std::string line = fmt::format("Uac broadcast => adFormat:{},platform:{},value:{},originValue:{}",
                                   EnumName(paid.adFormat), EnumName(paid.platform), paid.adValue.value, originValue);
    if (withNetwork) {
        line += fmt::format(",networkId:{},networkName:{},networkPlacement:{},PlacementName:{}", paid.networkId,
                            paid.networkName.value_or(""), paid.networkPlacement.value_or(""),
                            paid.placementName.value_or(""));
    }
    L::I(line);
}

}  // namespace

ZenitMediation& ZenitMediation::Instance() {
    static Immortal<ZenitMediation> instance;
    return *instance;
}

void ZenitMediation::InitializeAsync(std::function<void()> onCompleted) {
    Mediation::Instance().InitializeAsync(std::move(onCompleted));
}

bool ZenitMediation::TestMode() const {
    return Mediation::Instance().TestMode();
}

void ZenitMediation::SetDebugMode(bool debug) {
    Mediation::Instance().SetDebugMode(debug);
}

bool ZenitMediation::IsPadDevice() const {
    return Mediation::Instance().IsPadDevice();
}

bool ZenitMediation::AdaptiveBanner() const {
    return Mediation::AdaptiveBanner();
}

void ZenitMediation::SetAdaptiveBanner(bool adaptive) {
    Mediation::SetAdaptiveBanner(adaptive);
}

int ZenitMediation::GetAdaptiveBannerHeightInPx() const {
    return PluginManagerHelper::GetAdaptiveBannerHeightInPx();
}

bool ZenitMediation::UmpPrivacyOptionsRequired() const {
    return UmpController::PrivacyOptionsRequired();
}

void ZenitMediation::ShowUmpPrivacyOptionsForm() {
    // The outcome is only logged and doesn't go back to the game; both fields are blank if there
    // was no error.
    UmpController::ShowPrivacyOptionsForm([](const std::optional<platform::FormError>& error) {
        L::D(fmt::format("Ump ShowPrivacyOptionsForm 结果：errorCode={} errorMsg={}",
                         error ? std::to_string(error->errorCode) : "", error ? error->message : ""));
    });
}

// Raised for banners and fullscreen ads alike, with Facebook's value as 0. The info is a
// temporary, so a listener that keeps it must copy it.
void ZenitMediation::AdLoadedEvent(const IMediationAd& ad) {
    if (ad.IsDuplicateAd()) return;
    Instance()._onAdLoaded.Raise(MediationAd2AdInfo(ad, ad.ReqParam()->GetScene()));
}

// A fullscreen load that Facebook wins, or whose winner is a duplicate, raises nothing, so the
// game can't count on one event a load.
void ZenitMediation::WinnerAdLoadedEvent(const IMediationAd& ad) {
    if (ad.AdParam().GetPlatform() == Platform::Facebook) return;
    if (ad.ReqParam()->adFormat == AdFormat::Banner || ad.IsDuplicateAd()) return;
    Instance()._onWinnerAdLoaded.Raise(MediationAd2AdInfo(ad, ad.ReqParam()->GetScene()));
}

void ZenitMediation::AdClickedEvent(const IMediationAd& ad) {
    // Null if the ad has no trigger; the click then goes out without a placement name.
    const TriggerData* trigger = ad.GetTriggerData();
    Instance()._onAdClicked.Raise(MediationAd2AdInfo(ad, trigger ? std::optional(trigger->scene) : std::nullopt));
}

void ZenitMediation::AdPaidEvent(const std::string& unitId, AdFormat adFormat, Platform platform, AdValue& adValue,
                                 const std::optional<ExtraParams>& extraParams) {
    const bool testMode = Instance().TestMode();
    // Kept for the log, as the next step may overwrite the value.
    const int64_t originValue = adValue.value;
    // Changes the caller's value too, and must come before `paid` copies it. 2500 becomes 100000,
    // while 250000 stays.
    if (testMode) adValue.value = std::max(adValue.value, kLeastTestMicros);

    const ExtraParams extras = extraParams.value_or(ExtraParams());
    const AdInfo paid{.adFormat = adFormat,
                      .platform = platform,
                      .unitId = unitId,
                      .adValue = adValue,
                      .placementName = extras.PlacementName(),
                      .networkId = ServingNetwork(platform, extras.NetworkId(platform)),
                      .networkName = extras.NetworkName(),
                      .networkPlacement = extras.NetworkPlacement()};
    // Looks at `extraParams`, not `extras`, which is filled with defaults when nothing was
    // reported and so can't tell the two cases apart.
    if (testMode) LogTestPayment(paid, originValue, extraParams && Mediation::IsMediationPlatform(platform));
    Instance()._onAdRevenuePaid.Raise(paid);
}

}  // namespace vialto::admux
