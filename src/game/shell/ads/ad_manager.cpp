/*
 * Passes ad requests to the chosen ad tool and books fullscreen ads for the dynamic difficulty. A
 * request first goes through BeginBooking, which decides whether the ad counts for the level being
 * played. The caller's continuation and the booking are then joined into one action that takes
 * effect once. Meanwhile the mediation library's events add clicks and revenue through the same
 * shared state, so the level id and click count must stay set until the result is booked.
 */
#include "game/shell/ads/ad_manager.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "game/data/dynamic_level_manager.hpp"
#include "game/data/level_in_play.hpp"
#include "game/data/level_settings.hpp"
#include "game/shell/ads/ios_ad_tool.hpp"
#include "mediation/api/zenit_mediation.hpp"

namespace vialto::game {
namespace {

/// The scenes whose ads count for the level being played.
constexpr std::string_view kInLevelScenes[] = {"undo", "tube", "chest", "restart", "win", "coin_pop"};
constexpr double kMicrosPerUnit = 1'000'000;
constexpr double kImpressionsPerEcpm = 1000;

struct AdState {
    /// Until the app has chosen one, no ad is ready.
    std::shared_ptr<IAdTool> tool = std::make_shared<IosAdTool>();
    /// The level that the fullscreen ad under way belongs to, or 0.
    int showAdLevelId = 0;
    int clickAdCount = 0;
    std::vector<Subscription> libraryEvents;
};

AdState& State() {
    static Immortal<AdState> state;
    return *state;
}

DynamicLevelManager& Difficulty() {
    return DynamicLevelManager::Instance();
}

void OnAdLoaded(const admux::AdInfo& ad) {
    // The value arrives in millionths of a currency unit for one impression and is passed on per
    // thousand: 2500 becomes 0.0025 and then 2.5.
    Difficulty().SetInterstitialEcpm(ad.adFormat,
                                     static_cast<double>(ad.adValue.value) / kMicrosPerUnit * kImpressionsPerEcpm);
}

void OnAdRevenuePaid(const admux::AdInfo& ad) {
    const bool isBanner = ad.adFormat == admux::AdFormat::Banner;
    // Banner revenue is always passed on, under level 0. Revenue of a fullscreen ad counts only
    // while a level is booked for it.
    if (!isBanner && State().showAdLevelId <= 0) return;
    Difficulty().SetPaidSuccess(ad.adFormat, isBanner ? 0 : State().showAdLevelId,
                                static_cast<double>(ad.adValue.value) / kMicrosPerUnit);
}

/// Starts the bookkeeping of a fullscreen ad. Gives the level that it counts for, if any.
std::optional<int> BeginBooking(std::string_view scene) {
    // Clears first, even if this ad turns out not to count, so that its revenue and clicks are not
    // added to the level of the ad before.
    AdManager::ReSetStatus();
    if (AdManager::InHome || !AdManager::InLevel() || std::ranges::count(kInLevelScenes, scene) == 0)
        return std::nullopt;
    State().showAdLevelId = DynamicLevelManager::LevelId();
    Difficulty().SetAdStart();
    return State().showAdLevelId;
}

void BookSuccess(int level) {
    // The click count has to be read before ReSetStatus sets it to zero.
    Difficulty().SetAdSuccess(level, State().clickAdCount);
    AdManager::ReSetStatus();
}

/// The caller's continuation and then the bookkeeping, once however often the result is reported.
AdAction Continuation(AdAction callers, AdAction booking) {
    // The list is shared, so copies of the returned action use it up together.
    const auto steps = std::make_shared<std::vector<AdAction>>(std::vector{std::move(callers), std::move(booking)});
    return [steps] {
        // Emptied before the first step runs, so a second report of the result, even one made from
        // within a step, finds nothing to do.
        for (const AdAction& step : std::exchange(*steps, {})) {
            if (step) Guard(step);
        }
    };
}

IAdTool& ToolInContext() {
    const LevelMode mode = LevelInPlay::LevelMode();
    // Set anew for each request, since the level may have changed since the last one.
    State().tool->SetContext({.LevelId = LevelInPlay::LevelIndex(),
                              .RankId = LevelInPlay::RankLid(),
                              .ActivityId = GameControllerExtension::ToActivityID(mode),
                              .ActivityName = GameControllerExtension::ToActivityName(mode)});
    return *State().tool;
}

}  // namespace

void AdManager::Initialize(std::shared_ptr<IAdTool> tool) {
    AdState& state = State();
    state.tool = std::move(tool);
    state.tool->Initialize();

    auto& library = admux::ZenitMediation::Instance();
    // Drops the subscriptions of an earlier call, so that a repeated Initialize does not count
    // each click twice.
    state.libraryEvents.clear();
    state.libraryEvents.push_back(library.OnAdLoadedEvent().Subscribe(OnAdLoaded));
    state.libraryEvents.push_back(library.OnAdRevenuePaidEvent().Subscribe(OnAdRevenuePaid));
    state.libraryEvents.push_back(
        library.OnAdClickedEvent().Subscribe([](const admux::AdInfo&) { ++State().clickAdCount; }));
}

void AdManager::ShowBanner(const std::string& scene) {
    State().tool->ShowBanner(scene);
}

void AdManager::HideBanner() {
    State().tool->HideBanner();
}

void AdManager::TriggerReward(const std::string& scene, std::string levelStartConfig, AdAction onReward,
                              AdAction onCancel) {
    AdAction showStart;
    AdAction showFailure;
    AdAction bookReward;
    AdAction bookCancel;
    // If the ad does not count, the four actions stay empty, and Continuation skips an empty
    // booking.
    if (const std::optional<int> level = BeginBooking(scene)) {
        showStart = [level] { Difficulty().SetShowRewardSuccess(*level, 1); };
        showFailure = [level] { Difficulty().SetShowRewardSuccess(*level, -1); };
        bookReward = [level] { BookSuccess(*level); };
        // A cancelled ad is not booked as a success; only the level and the clicks are cleared.
        bookCancel = ReSetStatus;
    }
    onReward = Continuation(std::move(onReward), std::move(bookReward));
    // With ads switched off the reward is granted at once, and an ad that counts is still booked
    // as a success.
    if (DebugNoAd) return onReward();

    // A caller may leave the configuration empty during a level and get the current one; on the
    // home screen it stays empty.
    if (levelStartConfig.empty() && !InHome) levelStartConfig = Difficulty().LevelConfig().ToAnalysisStr();
    ToolInContext().RewardWrapper(scene, levelStartConfig, std::move(onReward),
                                  Continuation(std::move(onCancel), std::move(bookCancel)), std::move(showStart),
                                  std::move(showFailure));
}

void AdManager::InterstitialTrigger(const std::string& scene, AdAction onComplete) {
    AdAction booking;
    if (const std::optional<int> level = BeginBooking(scene)) booking = [level] { BookSuccess(*level); };
    // There is no cancel path here: however the ad ends, completion runs the caller's action and
    // then books a success.
    onComplete = Continuation(std::move(onComplete), std::move(booking));
    if (DebugNoAd) return onComplete();
    ToolInContext().InterstitialWrapper(scene, std::move(onComplete));
}

bool AdManager::CanPlayInter() {
    IAdTool& tool = *State().tool;
    return LevelSettings::CurrentNormalLevel() >= tool.InterstitialLevelLimit() && tool.CanPlayInterRecentAd();
}

bool AdManager::InLevel() {
    // Looks at the mode alone, which is why BeginBooking tests InHome as well.
    return LevelInPlay::LevelMode() == LevelMode::Classic;
}

void AdManager::ReSetStatus() {
    State().showAdLevelId = 0;
    State().clickAdCount = 0;
}

}  // namespace vialto::game
