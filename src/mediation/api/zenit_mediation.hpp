#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/event.hpp"
#include "mediation/api/ad_info.hpp"

namespace vialto::admux {

class ExtraParams;
class IMediationAd;

using AdEvent = Event<const AdInfo&>;

/// The game's door to the ad library, apart from the loaders. Listening to its events doesn't start anything. Main
/// thread only.
class ZenitMediation {
public:
    static ZenitMediation& Instance();

    /// Starts the library. `onCompleted` runs when the networks have started or failed to, which is not before consent
    /// allows ads. Later calls are ignored, and their callback never runs.
    void InitializeAsync(std::function<void()> onCompleted);

    /// True in a debug package: networks are asked for their test ads.
    bool TestMode() const;
    /// Switches the library's log.
    void SetDebugMode(bool debug);
    bool IsPadDevice() const;

    /// Whether banners fill the screen's width.
    bool AdaptiveBanner() const;
    void SetAdaptiveBanner(bool adaptive);
    /// 0 until the plug-in has measured it.
    int GetAdaptiveBannerHeightInPx() const;

    /// Whether the game must offer `ShowUmpPrivacyOptionsForm`.
    bool UmpPrivacyOptionsRequired() const;
    void ShowUmpPrivacyOptionsForm();

    AdEvent& OnAdLoadedEvent() { return _onAdLoaded; }
    /// The best ad of a fullscreen load, unless it is Facebook's.
    AdEvent& OnWinnerAdLoadedEvent() { return _onWinnerAdLoaded; }
    AdEvent& OnAdRevenuePaidEvent() { return _onAdRevenuePaid; }
    AdEvent& OnAdClickedEvent() { return _onAdClicked; }

    // For the rest of the library: these raise the events above.

    static void AdLoadedEvent(const IMediationAd& ad);
    static void WinnerAdLoadedEvent(const IMediationAd& ad);
    static void AdClickedEvent(const IMediationAd& ad);
    /// Test ads pay nothing, so in test mode this raises `adValue` itself to ten cents.
    static void AdPaidEvent(const std::string& unitId, AdFormat adFormat, Platform platform, AdValue& adValue,
                            const std::optional<ExtraParams>& extraParams);

private:
    AdEvent _onAdLoaded;
    AdEvent _onWinnerAdLoaded;
    AdEvent _onAdRevenuePaid;
    AdEvent _onAdClicked;
};

}  // namespace vialto::admux
