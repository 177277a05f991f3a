#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "mediation/core/mediation_ad.hpp"

namespace vialto::admux {

/// Turns the steps in the life of an ad into the events "<format>_ad_<action>". Times are in milliseconds.
class AnalyticsEventHandler {
public:
    /// Throws `std::invalid_argument` for a format that has no name.
    static std::string GenerateEventName(AdFormat adFormat, std::string_view action);

    /// Sends nothing: the next trigger reports when it was.
    void OnLoadAdSingle(AdFormat adFormat);
    void OnAdRequest(const RequestParameter& reqParam);
    /// Neither is reported for a banner.
    void OnAdLoaded(const IMediationAd& ad, int64_t costTime);
    void OnAdLoadFailed(const RequestParameter& reqParam, int64_t costTime, const IAdErrorClient& errorClient);

    /// `ad` is null if the trigger got none.
    void OnFullScreenTrigger(const std::string& cacheInfo, bool requesting, const TriggerData& triggerData,
                             const IFullScreenAd* ad);
    void OnAdShow(const IMediationAd& ad);
    void OnAdDisplayFailed(const IMediationAd& ad, const IAdErrorClient& errorClient);
    void OnAdImpression(const IMediationAd& ad);
    void OnAdClick(const IMediationAd& ad);
    void OnAdPaid(const IMediationAd& ad, const AdValue& adValue, const std::optional<ExtraParams>& extraParams);
    void OnRewardOver(const IMediationAd& ad, bool hadGotReward);
    void OnAdClose(const IMediationAd& ad);

private:
    /// `GameTime` stamps, 0 until it has happened.
    struct AdLastActionTime {
        int64_t lastReqTime = 0;
        int64_t lastTriggerTime = 0;
        int64_t lastImpTime = 0;
    };

    std::map<AdFormat, AdLastActionTime> _lastActionTimes;
};

}  // namespace vialto::admux
