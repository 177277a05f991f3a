#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.hpp"
#include "base/task.hpp"
#include "framework/runtime/operations.hpp"
#include "mediation/api/abs_ad_loader.hpp"
#include "mediation/core/mediation_api.hpp"
#include "mediation/core/request_parameter.hpp"
#include "mediation/loaders/full_screen_show.hpp"

namespace vialto::admux {

class AdCacheHolder;

/// What the game hands back to hold a show until it is ready for it. Copies are the same wait.
class KXSyncContextAwaiter final : public nimbra::SyncContextAwaiter<> {
public:
    /// From any thread. Only the first call counts.
    void NotifyCompletion() const { _source.SetResult(); }
};

struct BackgroundTriggerChecker {
    /// In seconds.
    static constexpr int kTriggerTimeThresholdFromBackground = 5;

    /// False for an interstitial that would greet a player who has only just come back to the app.
    static bool CanTrigger(const TriggerData& triggerData);
};

/// Keeps the cache of its format filled, and shows the best of it when the game asks. All loaders of a format share
/// that cache. Main thread only.
class FullScreenLoader : public AbsAdLoader, public Mortal {
public:
    /// Told whether an ad is about to be shown. If one is, the show waits for the awaiter that this returns.
    using PreProcessingFunc = std::function<std::optional<KXSyncContextAwaiter>(bool hasAd)>;

    /// True from just before a fullscreen ad is shown until just before its result is reported.
    static bool IsFullscreenAdDisplaying();
    static Event<bool>& OnFullscreenAdDisplayStateChanged();

    /// Does nothing until the library is initialised, or while the cache is ready. With auto-load it goes on, at
    /// growing intervals, until the cache is ready, and starts again after each trigger.
    void Load(std::string scene);

    /// Whether the cache is full enough; an ad can be shown well before that.
    bool IsReady();
    /// Takes the best ready ad out of the cache; null if there is none.
    std::shared_ptr<IFullScreenAd> TryGetAd();

protected:
    using TriggerPtr = std::shared_ptr<const TriggerData>;

    /// Throws `std::invalid_argument` if a loader of this format has had auto-load before.
    FullScreenLoader(AdFormat adFormat, std::string placementId, bool autoLoad);

    virtual void LoadAdImpl(std::string scene, FullScreenAdCallback onSingleLoadedEvent,
                            SessionCallback onSessionCallback, const LoadExtras& extraParams) = 0;

    /// Why no ad may be shown now; null if one may.
    static AdError CanTriggerFullscreenAd(const TriggerData& triggerData);

    void StartLoad(std::string scene, bool internalRetryCall);
    Task<> TriggerInner(std::string scene, ShowCallback resultCallback, PreProcessingFunc preProcessingFunc,
                        TriggerParams triggerParams);
    /// `ad` is the one just taken for this trigger, or null.
    void CallFullScreenTriggerEvent(const TriggerData& triggerData, IFullScreenAd* ad);
    void ShowFullScreenAd(TriggerPtr trigger, std::shared_ptr<IFullScreenAd> ad, ShowCallback resultCallback);
    /// Logs the result of a trigger and tells the game, whose exceptions stop here.
    static void Report(const TriggerData& triggerData, const ShowCallback& resultCallback, const AdError& error);

private:
    Task<> TryLoadAutoRetry(std::string scene);
    Task<> LoadFullScreenAdSingle(std::string scene, bool callByUser);

    AdCacheHolder& _adCacheHolder;
    const bool _autoLoad;
    bool _isAutoRetrying = false;
    bool _isAdRequesting = false;
    /// One that has reported stays until the next begins, to hear what its network says late.
    std::vector<std::shared_ptr<FullScreenShow>> _shows;
};

}  // namespace vialto::admux
