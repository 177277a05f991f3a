#pragma once

#include "game/shell/ads/ad_tool.hpp"
#include "game/shell/ads/interstitial_cooldown.hpp"

namespace vialto::game {

/// The tool of a platform without the ad library: no ad is ever ready.
class IosAdTool final : public IAdTool {
public:
    void SetContext(AdContext /*context*/) override {}
    int InterstitialLevelLimit() const override { return kInterstitialLevelLimit; }
    void Initialize() override {}
    void RewardWrapper(const std::string& scene, const std::string& levelStartConfig, AdAction rewardAction,
                       AdAction cancelAction, AdAction showStart, AdAction showFailure) override;
    void InterstitialWrapper(const std::string& scene, AdAction action) override;
    void ShowBanner(const std::string& /*scene*/) override {}
    void HideBanner() override {}
    bool CanPlayInterRecentAd() override { return _cooldown.IsOver(); }

private:
    InterstitialCooldown _cooldown;
};

}  // namespace vialto::game
