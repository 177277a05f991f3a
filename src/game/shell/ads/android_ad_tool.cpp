/*
 * Drives the ad library's three loaders and keeps the pause mark, the banner and the loading
 * overlay in step with the fullscreen ads. A fullscreen request sets the mark, hands the stored
 * context to its loader and triggers it. The result callback then takes down an overlay that went
 * up, asks for the banner again and runs the caller's continuation. If no ad was shown or no
 * reward earned, it also tries to end the mark.
 */
#include "game/shell/ads/android_ad_tool.hpp"

#include "base/enum_names.hpp"
#include "base/log.hpp"
#include "engine/scene/frame_loop.hpp"
#include "game/data/game_settings.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/shell/ui_manager.hpp"
#include "mediation/api/zenit_mediation.hpp"
#include "mediation/loaders/banner_loader.hpp"
#include "mediation/loaders/interstitial_loader.hpp"
#include "mediation/loaders/reward_loader.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::game {
namespace {

using admux::InterstitialLoader;
using admux::RewardLoader;

/// Of the requests that pass level limit and cooldown, one in this many goes on.
constexpr int kInterstitialRate = 1;
/// The tutorial has no banner.
constexpr int kBannerLevelLimit = 1;
constexpr Seconds kRewardTimeout = 5s;

// Calling an empty std::function throws std::bad_function_call, hence the test.
void Run(const AdAction& action) {
    if (action) Guard(action);
}

/// While the ad still has the app paused the mark stays, or the coming resume would pass for the player's return.
void EndAdPause() {
    if (!FrameLoop::IsPaused()) GameSettings::IsAdPause = false;
}

void PassContext(const AdContext& context, admux::AbsAdLoader& loader) {
    loader.GetLocalExtraParams()
        .LevelId(context.LevelId)
        .RankId(context.RankId)
        .ActivityId(context.ActivityId)
        .ActivityName(context.ActivityName);
}

}  // namespace

struct AndroidAdTool::Loaders : Mortal {
    explicit Loaders(const AdPlacementIds& ids)
        : banner(ids.banner, admux::AdPosition::Bottom),
          reward(ids.reward, /*autoLoad=*/true),
          interstitial(ids.interstitial, /*autoLoad=*/true) {}

    admux::BannerLoader banner;
    RewardLoader reward;
    InterstitialLoader interstitial;
};

AndroidAdTool::AndroidAdTool(const AdPlacementIds& placementIds) : _loaders(std::make_unique<Loaders>(placementIds)) {}

// Defaulted here and not in the header, because destroying the unique_ptr needs Loaders as a
// complete type.
AndroidAdTool::~AndroidAdTool() = default;

void AndroidAdTool::Initialize() {
    auto& library = admux::ZenitMediation::Instance();
    library.SetDebugMode(platform::Get<platform::IDevice>().App().isDebugBuild);
    // The library is a global instance and may call back late. The handle is empty once the
    // loaders are gone, and then nothing is loaded.
    library.InitializeAsync([loaders = Handle(*_loaders)] {
        constexpr char kScene[] = "open_app";
        if (!loaders) return;
        loaders->banner.Load(kScene);
        loaders->interstitial.Load(kScene);
        loaders->reward.Load(kScene);
    });
}

void AndroidAdTool::RewardWrapper(const std::string& scene, const std::string& levelStartConfig, AdAction rewardAction,
                                  AdAction cancelAction, AdAction showStart, AdAction showFailure) {
    // A call made from inside this one, say by showStart, returns here and runs none of its own
    // actions.
    if (std::exchange(_isShowingRewardAd, true)) return;
    LogUtils::AdLog("尝试在" + scene + "场景调起激励广告");
    Run(showStart);
    GameSettings::IsAdPause = true;
    HideBanner();
    UIManager::Instance().AdLoading(true);

    // Overlay and banner are dealt with before any continuation runs. ShowFailure runs showFailure
    // and then cancelAction; every other unrewarded result runs cancelAction alone.
    const auto onResult = [this, rewardAction = std::move(rewardAction), cancelAction = std::move(cancelAction),
                           showFailure = std::move(showFailure)](RewardLoader::TriggerResult result) {
        LogUtils::AdLog("广告播放结果为-" + EnumName(result));
        UIManager::Instance().AdLoading(false);
        ShowBanner("");
        // The return of the focus ends the ad's pause.
        if (result == RewardLoader::TriggerResult::ShowAndRewarded) return Run(rewardAction);

        if (result == RewardLoader::TriggerResult::ShowFailure) Run(showFailure);
        Run(cancelAction);
        UIManager::Instance().Toast(LanguageSettings::GetLocalContent("Toast_NoAd"));
        EndAdPause();
    };
    _loaders->reward.GetLocalExtraParams().LevelStartConfig(levelStartConfig);
    PassContext(_context, _loaders->reward);
    _loaders->reward.TriggerWithProgress(scene, kRewardTimeout, nullptr, onResult);
    _isShowingRewardAd = false;
}

void AndroidAdTool::InterstitialWrapper(const std::string& scene, AdAction action) {
    if (!IsInterstitialDue()) return Run(action);
    GameSettings::IsAdPause = true;

    // Whether this trigger put the overlay up decides who runs the action, so that it runs once whatever else shows.
    const auto covered = std::make_shared<bool>(false);
    // Without an ad the action runs here and covered stays false, so onResult leaves it alone.
    // With one, the returned awaiter completes when the overlay calls back, and the action is left
    // to onResult.
    const auto beforeShow = [this, action, covered](bool hasAd) -> std::optional<admux::KXSyncContextAwaiter> {
        if (!hasAd) {
            Run(action);
            return std::nullopt;
        }
        *covered = true;
        admux::KXSyncContextAwaiter overlayUp;
        HideBanner();
        UIManager::Instance().AdLoading(true, [overlayUp] { overlayUp.NotifyCompletion(); });
        return overlayUp;
    };
    const auto onResult = [this, action, covered](InterstitialLoader::TriggerResult result) {
        LogUtils::AdLog("[Mediation]Interstitial Trigger State:" + EnumName(result));
        // Comes before the early return, because an attempt without an ad has set the pause mark
        // too.
        OnInterstitialEnded(result == InterstitialLoader::TriggerResult::Success);
        if (!*covered) return;
        UIManager::Instance().AdLoading(false, action);
        ShowBanner("");
    };
    PassContext(_context, _loaders->interstitial);
    _loaders->interstitial.Trigger(scene, onResult, beforeShow);
}

// The counter rises only for requests past both checks. With a limit of 4, level 3 returns false
// uncounted; level 4 with the cooldown over makes the counter 1, and 1 % 1 == 0 lets it through,
// as any count does at a rate of 1.
bool AndroidAdTool::IsInterstitialDue() {
    if (LevelSettings::CurrentNormalLevel() < InterstitialLevelLimit() || !CanPlayInterRecentAd()) return false;
    return ++_interstitialAdTimes % kInterstitialRate == 0;
}

void AndroidAdTool::OnInterstitialEnded(bool shown) {
    LogUtils::AdLog("[Mediation]InterstitialShowTimes" + std::to_string(_interstitialShowTimes));
    if (shown) {
        ++_interstitialShowTimes;
        // Only a shown ad starts the cooldown, so a failed attempt doesn't hold back the next
        // request.
        _cooldown.Restart();
    } else {
        EndAdPause();
    }
}

void AndroidAdTool::ShowBanner(const std::string& scene) {
    if (LevelSettings::MaxNormalLevel() >= kBannerLevelLimit) _loaders->banner.ShowBanner(scene);
}

void AndroidAdTool::HideBanner() {
    _loaders->banner.HideBanner();
}

}  // namespace vialto::game
