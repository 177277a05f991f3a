/*
 * Ties the shared fullscreen cycle to interstitials: a trigger goes on to TriggerInner with the
 * game's callback wrapped, and the base's load requests go on to Mediation under this loader's
 * placement.
 */
#include "mediation/loaders/interstitial_loader.hpp"

#include <utility>

#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/core/mediation.hpp"

namespace vialto::admux {

InterstitialLoader::InterstitialLoader(std::string placementId, bool autoLoad)
    : FullScreenLoader(AdFormat::Interstitial, std::move(placementId), autoLoad) {}

void InterstitialLoader::Trigger(std::string scene, ResultCallback resultCallback, PreProcessingFunc preProcessingFunc,
                                 TriggerParams triggerParams) {
    nimbra::MainThreadSyncContext::CheckMainThreadContext();
    auto onResult = [callback = std::move(resultCallback)](const AdError& error) {
        // The reason for a failure is dropped here: a refusal, an empty cache and a failed show
        // are all Failure to the game. The wrapper itself is never empty, so the base can call it
        // without a check.
        if (callback) callback(error ? TriggerResult::Failure : TriggerResult::Success);
    };
    TriggerInner(std::move(scene), std::move(onResult), std::move(preProcessingFunc), triggerParams);
}

void InterstitialLoader::LoadAdImpl(std::string scene, FullScreenAdCallback onSingleLoadedEvent,
                                    SessionCallback onSessionCallback, const LoadExtras& extraParams) {
    Mediation::Instance().LoadInterstitial(std::move(scene), PlacementId(), std::move(onSingleLoadedEvent),
                                           std::move(onSessionCallback), extraParams);
}

}  // namespace vialto::admux
