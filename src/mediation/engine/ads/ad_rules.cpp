/*
 * Prices a loaded ad and spots a native ad that has already been seen. Both rules depend on what
 * `Mediation` says, about its monitoring mode or about how the network keeps its ads. The
 * duplicate check also remembers its answers for the life of the process.
 */
#include "mediation/engine/ads/ad_rules.hpp"

#include <set>
#include <stdexcept>
#include <tuple>

#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "base/immortal.hpp"
#include "base/text.hpp"
#include "mediation/core/mediation.hpp"

namespace vialto::admux {

// A null ad, or one without revenue, falls back to the configuration. A reported revenue of 0 is
// still used as it is.
double AdValueTransformer::Transform(const IPluginAd* ad, const AdParameter& adParam) {
    if (const auto* revenueAd = dynamic_cast<const IRevenuePluginAd*>(ad)) return revenueAd->GetRevenue();
    const MediumExtras& configured = adParam.medium.extra_data;
    return Mediation::IsMonitorAdOn() ? configured.returnECpm : configured.ecpm;
}

bool DuplicateAdProcessor::IsDuplicateAd(const RequestParameter& reqParam, const AdParameter& adParam,
                                         const IPluginAd* ad) {
    const Platform platform = adParam.GetPlatform();
    if (!Mediation::IsSingleAd(platform, reqParam.adFormat)) return false;

    const std::string kind = fmt::format("{}_{}", EnumName(reqParam.adFormat), EnumName(platform));
    if (IsBlank(adParam.reqSdkUnitId)) {
        throw std::invalid_argument(
            fmt::format("{}_{}_{} reqSdkUnitId can not be null", kind, reqParam.placementId, adParam.adStep));
    }
    if (!ad) throw std::invalid_argument(kind + " PluginAd can not be null");
    if (IsBlank(ad->Id())) throw std::invalid_argument(kind + " PluginAd.Id can not be null or empty or whitespace");

    // Asking also records the ad. The first call for a given format, network, unit and ad id
    // inserts the tuple and gives false, and the same call again gives true, so ask once for each
    // loaded ad.
    static Immortal<std::set<std::tuple<AdFormat, Platform, std::string, std::string>>> adProperties;
    return !adProperties->emplace(reqParam.adFormat, platform, adParam.reqSdkUnitId, ad->Id()).second;
}

}  // namespace vialto::admux
