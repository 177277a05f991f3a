#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/task.hpp"
#include "mediation/config/ad_config.hpp"
#include "mediation/core/mediation_api.hpp"

namespace vialto::admux {

/// The plain load API: it holds the configuration in force, and opens a load session for each request.
class MediationApiImpl final : public IMediationApi {
public:
    /// Numbers each placement's units. Requests already made keep their own copies of what was in force.
    void SetSessionData(std::vector<MediationController> controllers, AdsGlobalConfig globalConfig);
    const AdsGlobalConfig& SessionAdsGlobalConfig() const { return _sessionAdsGlobalConfig; }
    /// The first placement with this id, or an empty one.
    MediationController FindControllerForPlacementId(const std::string& placementId) const;
    /// The app id of the network's first unit; empty if it has none.
    std::string FindAppKeyForPlatform(Platform platform) const;

    void LoadBanner(std::shared_ptr<BannerRequestParameter> reqParam, BannerAdCallback onRawSingleLoadedEvent,
                    BannerAdCallback onSingleLoadedEvent, SessionCallback onSessionCallback) override;
    void LoadInterstitial(std::shared_ptr<RequestParameter> reqParam, FullScreenAdCallback onSingleLoadedEvent,
                          SessionCallback onSessionCallback) override;
    void LoadReward(std::shared_ptr<RequestParameter> reqParam, FullScreenAdCallback onSingleLoadedEvent,
                    SessionCallback onSessionCallback) override;

    /// Fetches the configuration for the next launch and reports how that went. Only the country code applies at once.
    static Task<> RefreshMediationConfig();
    /// The same, if a fetch is due.
    static void TryRefreshMediationConfig();
    static void SendAdConfigStatistical(const std::optional<ResponseData>& response, int64_t loadTime,
                                        const std::string& failureReason);

private:
    std::vector<MediationController> _sessionControllers;
    AdsGlobalConfig _sessionAdsGlobalConfig;
};

}  // namespace vialto::admux
