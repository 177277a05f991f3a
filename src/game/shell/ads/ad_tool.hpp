#pragma once

#include <functional>
#include <string>

namespace vialto::game {

/// May be empty.
using AdAction = std::function<void()>;

/// Where in the game the next ad is asked for. It goes into the ad library's events.
struct AdContext {
    int LevelId = 0;
    int RankId = 0;
    int ActivityId = 0;
    std::string ActivityName;
};

/// A platform's way of showing ads. Only `AdManager` uses it.
class IAdTool {
public:
    static constexpr int kInterstitialLevelLimit = 4;

    virtual ~IAdTool() = default;

    virtual void SetContext(AdContext context) = 0;
    /// The lowest index of a normal level at which interstitials are shown.
    virtual int InterstitialLevelLimit() const = 0;

    virtual void Initialize() = 0;

    /// Ends in `rewardAction` or `cancelAction`, unless it is called from inside another such call.
    virtual void RewardWrapper(const std::string& scene, const std::string& levelStartConfig, AdAction rewardAction,
                               AdAction cancelAction, AdAction showStart, AdAction showFailure) = 0;
    /// Runs `action` once: at once, or after the ad if one is due and ready.
    virtual void InterstitialWrapper(const std::string& scene, AdAction action) = 0;

    virtual void ShowBanner(const std::string& scene) = 0;
    virtual void HideBanner() = 0;

    /// Whether the cooldown since the last interstitial is over.
    virtual bool CanPlayInterRecentAd() = 0;
};

}  // namespace vialto::game
