#pragma once

#include <functional>
#include <memory>

#include "base/event.hpp"
#include "base/task.hpp"
#include "mediation/core/ad_error.hpp"

namespace vialto::admux {

class IFullScreenAd;
struct TriggerData;

/// How a trigger ended: a null error is success.
using ShowCallback = std::function<void(const AdError& error)>;

/// One fullscreen ad from its show to its result, which is reported once: when it closes, when it fails to show, when
/// the app has had the focus back for a while and the network has said neither, or when it never appears. It owns the
/// ad.
class FullScreenShow final : public Mortal, public std::enable_shared_from_this<FullScreenShow> {
public:
    /// Make it with `std::make_shared`.
    FullScreenShow(std::shared_ptr<IFullScreenAd> ad, std::shared_ptr<const TriggerData> triggerData,
                   ShowCallback onResult);

    /// Throws `std::invalid_argument` unless the ad is an interstitial or a rewarded one.
    void Start();
    bool HasReported() const { return _hasCallback; }

    /// The network is done with the ad. It comes after the result, and may come much later or never.
    Event<> OnEndedEvent;

private:
    void End(AdError error);
    Task<> GiveUpIfNothingAppears();
    Task<> ReportIfCloseIsLate();
    void Report(const AdError& error);

    std::shared_ptr<IFullScreenAd> _ad;
    std::shared_ptr<const TriggerData> _triggerData;
    ShowCallback _onResult;
    Task<> _focusFallback;
    /// Something says that the ad is on screen, or is over.
    bool _answered = false;
    bool _hadGetReward = false;
    bool _hasCallback = false;
};

struct FocusAnalysisUtils {
    /// Reports the app's next gain of focus, and whether it lost the focus to the ad before.
    static void SendEventWhenFocusAfterShowAd(const IFullScreenAd& ad);
};

}  // namespace vialto::admux
