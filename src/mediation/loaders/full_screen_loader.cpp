/*
 * Runs the load and show cycle that the fullscreen formats share. Loads put ads into the format's
 * cache, one request at a time or, with auto-load, in a loop that lasts until the cache is ready.
 * A trigger checks whether it may show, takes an ad out, sends its event, lets the game prepare,
 * then starts a show or reports why not. An ended show or an empty cache asks for a new load,
 * which closes the cycle. One display flag spans all formats.
 */
#include "mediation/loaders/full_screen_loader.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/task_tools.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/analytics/mediation_analytic_api.hpp"
#include "mediation/api/zenit_mediation.hpp"
#include "mediation/bridge/plugin_manager_helper.hpp"
#include "mediation/cache/ad_cache_holder.hpp"
#include "mediation/consent/ump_controller.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/results.hpp"
#include "mediation/testmode/mediation_debugger.hpp"
#include "mediation/util/game_time.hpp"
#include "mediation/util/logging.hpp"
#include "mediation/util/utils2.hpp"
#include "mediation/util/waits.hpp"

namespace vialto::admux {
namespace {

using nimbra::MainThreadSyncContext;

constexpr Seconds kFirstRetryPause = 2s;
constexpr Seconds kLongestRetryPause = 32s;
constexpr Seconds kNetworkPollInterval = 2s;

struct SharedState {
    std::set<AdFormat> autoLoadFormats;
    bool displaying = false;
    Event<bool> onDisplayStateChanged;
};

SharedState& Shared() {
    static Immortal<SharedState> state;
    return *state;
}

void UpdateFullscreenAdDisplayState(bool displaying) {
    // The new value is stored before the event goes out, so a handler that asks
    // IsFullscreenAdDisplaying already gets it.
    if (std::exchange(Shared().displaying, displaying) != displaying) Shared().onDisplayStateChanged.Raise(displaying);
}

/// A trigger is also the moment to ask again a player who hasn't given consent yet.
bool IsInitializeComplete() {
    Mediation& mediation = Mediation::Instance();
    if (mediation.IsInitialComplete()) return true;
    if (!UmpController::CanRequestAds()) mediation.InitializeUmpModule(false);
    return false;
}

}  // namespace

bool BackgroundTriggerChecker::CanTrigger(const TriggerData& triggerData) {
    if (Mediation::GetTarget() != Target::Android || triggerData.adFormat != AdFormat::Interstitial) return true;
    // The difference must exceed 5 seconds: after a resume at 100, a trigger at 105 is refused and
    // one at 106 passes.
    return triggerData.triggerParams.ignoreBackgroundTriggerCheck ||
           GameTime::GetTimeSeconds() - PluginManagerHelper::GetAppResumedTime() > kTriggerTimeThresholdFromBackground;
}

FullScreenLoader::FullScreenLoader(AdFormat adFormat, std::string placementId, bool autoLoad)
    : AbsAdLoader(adFormat, std::move(placementId)),
      _adCacheHolder(AdCacheHolder::GetInstance(adFormat)),
      _autoLoad(autoLoad) {
    // Only loaders with auto-load claim their format, and nothing gives a claim back, so
    // destroying the loader doesn't free the format for another.
    if (autoLoad && !Shared().autoLoadFormats.insert(adFormat).second) {
        throw std::invalid_argument("The same AdFormat only support one autoLoad");
    }
}

bool FullScreenLoader::IsFullscreenAdDisplaying() {
    return Shared().displaying;
}

Event<bool>& FullScreenLoader::OnFullscreenAdDisplayStateChanged() {
    return Shared().onDisplayStateChanged;
}

bool FullScreenLoader::IsReady() {
    return _adCacheHolder.IsReady();
}

std::shared_ptr<IFullScreenAd> FullScreenLoader::TryGetAd() {
    return _adCacheHolder.TryGetAd();
}

// Loading

void FullScreenLoader::Load(std::string scene) {
    MainThreadSyncContext::CheckMainThreadContext();
    StartLoad(std::move(scene), false);
}

void FullScreenLoader::StartLoad(std::string scene, bool internalRetryCall) {
    if (!Mediation::Instance().IsInitialSucceed() || IsReady()) return;
    // With auto-load, the first call starts the loop and a call during the loop adds one request
    // beside it. Without auto-load, a call from the game makes one request and an internal one
    // does nothing.
    if (_autoLoad && !_isAutoRetrying) {
        TryLoadAutoRetry(std::move(scene));
    } else if (_autoLoad || !internalRetryCall) {
        // The loop may be deep in a pause, and the player wants an ad now.
        LoadFullScreenAdSingle(std::move(scene), true);
    }
}

Task<> FullScreenLoader::TryLoadAutoRetry(std::string scene) {
    _isAutoRetrying = true;
    // True for the first try of a loop only; the exchange below turns it to false for the rest.
    bool callByUser = true;
    for (Seconds pause = kFirstRetryPause; !IsReady(); pause = std::min(2 * pause, kLongestRetryPause)) {
        // Time offline doesn't lengthen the pause, which doubles only after a try: 2, 4, 8, 16,
        // 32, then 32 seconds again.
        co_await WaitUntilWithInterval(NetworkUtils::NetAvailable, kNetworkPollInterval);
        co_await LoadFullScreenAdSingle(scene, std::exchange(callByUser, false));
        if (!IsReady()) co_await Sleep(pause);
    }
    _isAutoRetrying = false;
}

Task<> FullScreenLoader::LoadFullScreenAdSingle(std::string scene, bool callByUser) {
    // Raised before the wait for a turn, so a trigger event sent while the request queues already
    // reports a load under way.
    _isAdRequesting = true;
    co_await MediationDebugger::PlacementRequestStateControl::WaitForTurn(PlacementId());
    MediationAnalyticApi::CallLoadAdEventSingle(Format());

    // Ads go into the cache as they arrive, not at the session's end, so a trigger in between can
    // already take one.
    const auto onLoaded = [&cache = _adCacheHolder](const std::shared_ptr<IFullScreenAd>& ad) {
        cache.Put(ad);
        ZenitMediation::AdLoadedEvent(*ad);
    };
    co_await FromCallback([&](TaskSource<> ended) {
        const auto onResult = [ended](const SessionResult& result) {
            // A session may end without a winner; the wait must end all the same, or the loop
            // would hang here.
            if (result.GetResult()) ZenitMediation::WinnerAdLoadedEvent(*result.GetResult());
            ended.SetResult();
        };
        LoadAdImpl(scene, onLoaded, onResult, {{RequestParameter::kKeyCallByUser, callByUser}});
    });
    _isAdRequesting = false;
}

// Showing

AdError FullScreenLoader::CanTriggerFullscreenAd(const TriggerData& triggerData) {
    if (!IsInitializeComplete()) return MakeError(MediationError::BySdkNotInitializeComplete);
    if (BackgroundTriggerChecker::CanTrigger(triggerData)) return nullptr;
    return MakeError(static_cast<int>(MediationError::MayBeTriggeredFromBackground),
                     "The time to return to the foreground is too short and Trigger fails");
}

Task<> FullScreenLoader::TriggerInner(std::string scene, ShowCallback resultCallback,
                                      PreProcessingFunc preProcessingFunc, TriggerParams triggerParams) {
    const auto trigger = std::make_shared<const TriggerData>(*this, scene, triggerParams);
    const AdError refusal = CanTriggerFullscreenAd(*trigger);
    // A refused trigger leaves the cache as it is, so the ad stays for a later one.
    auto ad = refusal ? nullptr : TryGetAd();
    CallFullScreenTriggerEvent(*trigger, ad.get());

    Task<> preShow;
    // Called for a refused trigger too, with false; its awaiter then goes unused and the refusal
    // is reported at once. With an empty cache the awaiter is still waited for before the report.
    if (preProcessingFunc) {
        if (const auto awaiter = preProcessingFunc(ad != nullptr)) preShow = awaiter->GetTask();
    }
    if (refusal) co_return Report(*trigger, resultCallback, refusal);
    if (preShow.IsValid()) co_await preShow;
    if (ad) co_return ShowFullScreenAd(trigger, std::move(ad), std::move(resultCallback));

    Report(*trigger, resultCallback, MakeError(MediationError::ByNoCacheWhenTrigger));
    StartLoad(scene, true);
}

void FullScreenLoader::CallFullScreenTriggerEvent(const TriggerData& triggerData, IFullScreenAd* ad) {
    // The event describes the cache as the trigger found it, with the ad still in it.
    const int winners = _adCacheHolder.L1CachedCount() + (ad && ad->IsWinner() ? 1 : 0);
    const int others = _adCacheHolder.L2CachedCount() + (ad && !ad->IsWinner() ? 1 : 0);
    MediationAnalyticApi::CallFullScreenTriggerEvent(fmt::format("{}_{}", winners, others),
                                                     _isAutoRetrying || _isAdRequesting, triggerData, ad);
}

void FullScreenLoader::ShowFullScreenAd(TriggerPtr trigger, std::shared_ptr<IFullScreenAd> ad,
                                        ShowCallback resultCallback) {
    auto onResult = [trigger, resultCallback = std::move(resultCallback)](const AdError& error) {
        // First, so that banners are back when the game hears the result.
        UpdateFullscreenAdDisplayState(false);
        Report(*trigger, resultCallback, error);
    };
    const auto show = std::make_shared<FullScreenShow>(std::move(ad), trigger, std::move(onResult));
    // The reload waits for the end of the show, not for its result, and reuses this trigger's
    // scene.
    show->OnEndedEvent.Subscribe(*this, [this, scene = trigger->scene] { StartLoad(scene, true); });
    std::erase_if(_shows, [](const auto& earlier) { return earlier->HasReported(); });
    _shows.push_back(show);

    // Must come before Start: a show that fails inside the call lowers the flag through onResult,
    // and raising it afterwards would keep banners hidden.
    UpdateFullscreenAdDisplayState(true);
    show->Start();
}

void FullScreenLoader::Report(const TriggerData& triggerData, const ShowCallback& resultCallback,
                              const AdError& error) {
    FunctionLogUtil::LogTriggerCallback(triggerData, error == nullptr, error.get());
    Guard([&] { resultCallback(error); });
}

}  // namespace vialto::admux
