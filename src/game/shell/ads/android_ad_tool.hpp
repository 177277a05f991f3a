#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/shell/ads/ad_tool.hpp"
#include "game/shell/ads/interstitial_cooldown.hpp"

namespace vialto::game {

/// The game's placements, as the ad configuration names them.
struct AdPlacementIds {
    std::string banner;
    std::string interstitial;
    std::string reward;
};

/// Shows ads through the ad library, and covers the game with the loading overlay around the fullscreen ones. A
/// process can have only one, as the library lets only one loader of a format load by itself.
class AndroidAdTool final : public IAdTool {
public:
    explicit AndroidAdTool(const AdPlacementIds& placementIds);
    ~AndroidAdTool() override;

    void SetContext(AdContext context) override { _context = std::move(context); }
    int InterstitialLevelLimit() const override { return kInterstitialLevelLimit; }

    void Initialize() override;
    void RewardWrapper(const std::string& scene, const std::string& levelStartConfig, AdAction rewardAction,
                       AdAction cancelAction, AdAction showStart, AdAction showFailure) override;
    void InterstitialWrapper(const std::string& scene, AdAction action) override;
    void ShowBanner(const std::string& scene) override;
    void HideBanner() override;
    bool CanPlayInterRecentAd() override { return _cooldown.IsOver(); }

private:
    /// The library's callbacks die with these, so they may refer to the tool.
    struct Loaders;

    bool IsInterstitialDue();
    void OnInterstitialEnded(bool shown);

    std::unique_ptr<Loaders> _loaders;
    AdContext _context;
    InterstitialCooldown _cooldown;
    int _interstitialAdTimes = 0;
    int _interstitialShowTimes = 0;
    /// Only while `RewardWrapper` itself runs.
    bool _isShowingRewardAd = false;
};

}  // namespace vialto::game
