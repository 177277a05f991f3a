#pragma once

#include <memory>
#include <string>

#include "base/immortal.hpp"
#include "mediation/api/ad_types.hpp"
#include "mediation/core/mediation_api.hpp"

namespace vialto::admux {

struct TriggerData;

/// Where the ad events come from: it stands in the way of every load, and follows each ad from its trigger or, for a
/// banner, from its first show. Main thread only.
class MediationAnalyticApi final : public MergeMediationApi {
public:
    /// Has every later load and banner show reported.
    static void Proxy();

    // For the loaders.
    static void CallLoadAdEventSingle(AdFormat adFormat);
    /// `ad` is null if the trigger got none.
    static void CallFullScreenTriggerEvent(const std::string& cacheInfo, bool requesting,
                                           const TriggerData& triggerData, IFullScreenAd* ad);

    void LoadBanner(std::shared_ptr<BannerRequestParameter> reqParam, BannerAdCallback onRawSingleLoadedEvent,
                    BannerAdCallback onSingleLoadedEvent, SessionCallback onSessionCallback) override;
    void LoadInterstitial(std::shared_ptr<RequestParameter> reqParam, FullScreenAdCallback onSingleLoadedEvent,
                          SessionCallback onSessionCallback) override;
    void LoadReward(std::shared_ptr<RequestParameter> reqParam, FullScreenAdCallback onSingleLoadedEvent,
                    SessionCallback onSessionCallback) override;

private:
    friend class Immortal<MediationAnalyticApi>;
    MediationAnalyticApi();
};

}  // namespace vialto::admux
