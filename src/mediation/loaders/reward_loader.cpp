/*
 * Triggers rewarded ads in two ways. The plain one hands over to the shared fullscreen cycle,
 * which fails if the cache is empty. The one with progress tries the cache, then asks for a load
 * and waits frame by frame, polling until an ad comes, the time runs out or the game cancels. A
 * token carries the state of that wait between the loop and the game.
 */
#include "mediation/loaders/reward_loader.hpp"

#include <utility>

#include "base/log.hpp"
#include "engine/scene/wait.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/core/mediation.hpp"

namespace vialto::admux {
namespace {

using nimbra::MainThreadSyncContext;

constexpr Seconds kCachePollInterval = 1s;

ShowCallback TransformResult(RewardLoader::ResultCallback callback) {
    return [callback = std::move(callback)](const AdError& error) {
        using enum RewardLoader::TriggerResult;
        if (!callback) return;
        if (!error) return callback(ShowAndRewarded);
        // ShowFailure covers everything but a missing reward: a refusal, an empty cache, a timeout
        // and a cancel included.
        callback(dynamic_cast<const ShowNotRewardedErrorClient*>(error.get()) ? ShowNotRewarded : ShowFailure);
    };
}

}  // namespace

/// One wait for an ad, which finishes exactly once: with a show or with an error.
class RewardLoader::TriggerWithProgressToken final : public ICancelToken {
public:
    TriggerWithProgressToken(RewardLoader& loader, TriggerPtr trigger, ProgressCallback onProgress,
                             ShowCallback onResult)
        : _loader(loader),
          _trigger(std::move(trigger)),
          _onProgress(std::move(onProgress)),
          _onResult(std::move(onResult)) {}

    void Cancel() override {
        if (_isComplete || !_loader) return;
        // Set before Fail, so that the callbacks it runs and the waiting loop both see the cancel.
        _isCancelled = true;
        Fail(MakeError(MediationError::ByCancelWithUser));
    }

    bool IsCancelled() const override { return _isCancelled; }

    void SetProgress(float progress) {
        _progress = progress;
        if (_onProgress) Guard([&] { _onProgress(progress); });
    }

    /// False if the cache has no ad.
    bool TryShow() {
        auto ad = _loader->TryGetAd();
        if (!ad) return false;
        // Finish comes first, while the ad is still here for the event to describe. It also turns
        // Cancel into a no-op before _onResult is moved away.
        Finish(ad.get());
        _loader->ShowFullScreenAd(_trigger, std::move(ad), std::move(_onResult));
        return true;
    }

    void Fail(const AdError& error) {
        Finish(nullptr);
        Report(*_trigger, _onResult, error);
    }

private:
    void Finish(IFullScreenAd* ad) {
        // Must be first: the progress callback below may call Cancel, which would otherwise report
        // a second result.
        _isComplete = true;
        // A wait cut short at 0.4 jumps to 1; one that has run its full time has already sent it.
        if (_progress < 1) SetProgress(1);
        _loader->CallFullScreenTriggerEvent(*_trigger, ad);
    }

    Handle<RewardLoader> _loader;
    TriggerPtr _trigger;
    ProgressCallback _onProgress;
    ShowCallback _onResult;
    float _progress = 0;
    bool _isComplete = false;
    bool _isCancelled = false;
};

RewardLoader::RewardLoader(std::string placementId, bool autoLoad)
    : FullScreenLoader(AdFormat::Reward, std::move(placementId), autoLoad) {}

void RewardLoader::Trigger(std::string scene, ResultCallback resultCallback) {
    MainThreadSyncContext::CheckMainThreadContext();
    TriggerInner(std::move(scene), TransformResult(std::move(resultCallback)), nullptr, {});
}

std::shared_ptr<ICancelToken> RewardLoader::TriggerWithProgress(std::string scene, Seconds timeout,
                                                                ProgressCallback progressCallback,
                                                                ResultCallback resultCallback) {
    MainThreadSyncContext::CheckMainThreadContext();
    const auto trigger = std::make_shared<const TriggerData>(*this, scene);
    const auto token = std::make_shared<TriggerWithProgressToken>(*this, trigger, std::move(progressCallback),
                                                                  TransformResult(std::move(resultCallback)));
    token->SetProgress(0);
    if (const AdError refusal = CanTriggerFullscreenAd(*trigger)) {
        token->Fail(refusal);
    } else if (!token->TryShow()) {
        StartLoad(std::move(scene), true);
        WaitForAd(token, timeout);
    }
    return token;
}

Task<> RewardLoader::WaitForAd(std::shared_ptr<TriggerWithProgressToken> token, Seconds timeout) {
    Seconds waited{};
    Seconds sincePoll{};
    do {
        co_await EndOfFrame();
        if (token->IsCancelled()) co_return;
        waited += Clock::RealDelta();
        sincePoll += Clock::RealDelta();
        // 1.5 of 6 seconds gives 0.25. A timeout of zero takes the other branch, so nothing is
        // divided by zero, and the loop body runs once.
        token->SetProgress(waited < timeout ? static_cast<float>(waited / timeout) : 1);
        // The game may cancel from inside its progress callback.
        if (token->IsCancelled()) co_return;
        // In a do-while, continue goes to the time check and not to the top. With frames of 0.4
        // seconds the cache is polled on the third, at 1.2, and the count restarts from zero.
        if (sincePoll <= kCachePollInterval) continue;
        sincePoll = {};
        if (token->TryShow()) co_return;
    } while (waited < timeout);

    // An ad may have arrived since the last poll, so the cache gets a final look before the error.
    if (!token->TryShow()) token->Fail(MakeError(MediationError::ByNoCacheWhenTrigger));
}

void RewardLoader::LoadAdImpl(std::string scene, FullScreenAdCallback onSingleLoadedEvent,
                              SessionCallback onSessionCallback, const LoadExtras& extraParams) {
    Mediation::Instance().LoadReward(std::move(scene), PlacementId(), std::move(onSingleLoadedEvent),
                                     std::move(onSessionCallback), extraParams);
}

}  // namespace vialto::admux
