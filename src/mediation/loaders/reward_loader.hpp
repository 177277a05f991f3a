#pragma once

#include <functional>
#include <memory>
#include <string>

#include <boost/describe/enum.hpp>

#include "base/clock.hpp"
#include "mediation/loaders/full_screen_loader.hpp"

namespace vialto::admux {

class ICancelToken {
public:
    virtual ~ICancelToken() = default;

    virtual void Cancel() = 0;
    virtual bool IsCancelled() const = 0;
};

class RewardLoader final : public FullScreenLoader {
public:
    enum class TriggerResult { ShowAndRewarded, ShowNotRewarded, ShowFailure };
    BOOST_DESCRIBE_NESTED_ENUM(TriggerResult, ShowAndRewarded, ShowNotRewarded, ShowFailure)
    using ResultCallback = std::function<void(TriggerResult)>;
    using ProgressCallback = std::function<void(float progress)>;

    RewardLoader(std::string placementId, bool autoLoad);

    /// Shows a rewarded ad if one is cached. `resultCallback` runs once, perhaps inside the call.
    void Trigger(std::string scene, ResultCallback resultCallback);

    /// As `Trigger`, but waits up to `timeout` of real time for an ad to load. `progressCallback`, if given, goes from
    /// 0 to 1 meanwhile. Cancelling the token ends the wait with `ShowFailure`, and does nothing once that is over.
    std::shared_ptr<ICancelToken> TriggerWithProgress(std::string scene, Seconds timeout,
                                                      ProgressCallback progressCallback, ResultCallback resultCallback);

private:
    class TriggerWithProgressToken;

    void LoadAdImpl(std::string scene, FullScreenAdCallback onSingleLoadedEvent, SessionCallback onSessionCallback,
                    const LoadExtras& extraParams) override;
    Task<> WaitForAd(std::shared_ptr<TriggerWithProgressToken> token, Seconds timeout);
};

}  // namespace vialto::admux
