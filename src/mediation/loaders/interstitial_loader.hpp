#pragma once

#include <functional>
#include <string>

#include <boost/describe/enum.hpp>

#include "mediation/loaders/full_screen_loader.hpp"

namespace vialto::admux {

class InterstitialLoader final : public FullScreenLoader {
public:
    enum class TriggerResult { Success, Failure };
    BOOST_DESCRIBE_NESTED_ENUM(TriggerResult, Success, Failure)
    using ResultCallback = std::function<void(TriggerResult)>;

    InterstitialLoader(std::string placementId, bool autoLoad);

    /// Shows an interstitial if one is cached and may be shown. `resultCallback` runs once, perhaps inside the call;
    /// `preProcessingFunc` runs before it in any case. Either may be empty.
    void Trigger(std::string scene, ResultCallback resultCallback, PreProcessingFunc preProcessingFunc = nullptr,
                 TriggerParams triggerParams = {});

private:
    void LoadAdImpl(std::string scene, FullScreenAdCallback onSingleLoadedEvent, SessionCallback onSessionCallback,
                    const LoadExtras& extraParams) override;
};

}  // namespace vialto::admux
