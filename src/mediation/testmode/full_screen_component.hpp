#pragma once

#include <string>

#include "base/event.hpp"
#include "base/task.hpp"
#include "engine/scene/component.hpp"
#include "mediation/api/ad_info.hpp"
#include "mediation/core/ad_error.hpp"
#include "mediation/core/plugin_ad.hpp"

namespace vialto {
class Label;
}

namespace vialto::admux {

/// The page of a simulated fullscreen ad. Closing it, or making it fail, destroys it.
class FullScreenComponent final : public Component {
public:
    void OnAttachParams(AdFormat adFormat, Platform platform, const std::string& sdkUnitId);

    /// Counts down, in real time, to the impression at 4 s and to payment and reward at 7 s. Facebook reports no
    /// payment, so its reward comes with the impression.
    void StartCounter();

    Event<const AdError&> OnAdFailedToShowEvent;
    Event<const AdValue&> OnAdPaidEvent;
    Event<> OnAdImpressionEvent;
    Event<> OnAdClickEvent;
    Event<> OnAdClosedEvent;
    Event<const Reward&> OnUserEarnedReward;

private:
    void OnCreate() override;
    Task<> CountToTip();
    Task<> CountDown(std::string what);

    AdFormat _adFormat = AdFormat::Interstitial;
    Platform _platform = Platform::CoreFramework;
    Handle<Label> _adDescriptionText;
    Task<> _counter;
    Task<> _countDown;
};

}  // namespace vialto::admux
