#pragma once

#include <memory>
#include <string>

#include "game/shell/ads/ad_tool.hpp"

namespace vialto::game {

/// The game's one door to ads. It books those that belong to the level being played for dynamic difficulty.
/// A continuation that refers to an object must check that it is still alive.
class AdManager {
public:
    /// The developer overlay's switch: no ad is requested, and continuations run at once.
    static inline bool DebugNoAd = false;
    /// Set by the home screen for as long as it exists.
    static inline bool InHome = false;

    /// Called once, when loading completes.
    static void Initialize(std::shared_ptr<IAdTool> tool);

    static void ShowBanner(const std::string& scene = {});
    static void HideBanner();

    /// Runs a rewarded ad, then one of the continuations. An empty `levelStartConfig` stands for the current level's.
    static void TriggerReward(const std::string& scene, std::string levelStartConfig, AdAction onReward,
                              AdAction onCancel = {});
    /// Runs an interstitial if one is due; `onComplete` runs once either way.
    static void InterstitialTrigger(const std::string& scene, AdAction onComplete);

    /// Whether level limit and cooldown would let an interstitial through now.
    static bool CanPlayInter();
    static bool InLevel();
    /// Ends the booking of ads to a level.
    static void ReSetStatus();
};

}  // namespace vialto::game
