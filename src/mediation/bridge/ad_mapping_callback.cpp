/*
 * Routes one plug-in callback to the matching method of an ad client, chosen by the callback's
 * kind. The target is borrowed and may be null. Its format and single-client flag are read once,
 * at construction, so asking for them later doesn't touch the target.
 */
#include "mediation/bridge/ad_mapping_callback.hpp"

#include "mediation/core/mediation.hpp"

namespace vialto::admux {

// The null tests let this be built for a callback whose client is gone: the format is then
// `UnKnown` and the flag false.
AdMappingCallback::AdMappingCallback(IBridgedAdClient* target)
    : _target(target),
      _adFormat(target ? target->Format() : AdFormat::UnKnown),
      _isSingleAdClient(target && Mediation::IsSingleAdClient(*target)) {}

void AdMappingCallback::Forward(const platform::AdCallback& callback) const {
    using enum platform::AdCallbackKind;
    if (!_target) return;
    const std::string& unitId = callback.unitId;
    // `payload` holds the ad, the error or, for `OnAdPaid`, the extra parameters as JSON,
    // depending on the kind. Nothing touches the target after its method returns.
    switch (callback.kind) {
        case OnAdBiddingSuccess:
            return _target->OnAdBiddingSuccess(unitId, callback.payload);
        case OnAdBiddingFailure:
            return _target->OnAdBiddingFailure(unitId, callback.payload);
        case OnAdLoaded:
            return _target->OnAdLoaded(unitId, callback.payload);
        case OnAdFailedToLoad:
            return _target->OnAdFailedToLoad(unitId, callback.payload);
        case OnAdFailedToShow:
            return _target->OnAdFailedToShow(unitId, callback.payload);
        case OnAdImpression:
            return _target->OnAdImpression(unitId);
        case OnAdPaid:
            return _target->OnAdPaid(unitId, callback.valueInMicros, callback.currencyCode, callback.payload);
        case OnAdClicked:
            return _target->OnAdClicked(unitId);
        case OnUserEarnedReward:
            return _target->OnUserEarnedReward(unitId);
        case OnAdClosed:
            return _target->OnAdClosed(unitId);
        case OnBannerDetailOpened:
            return _target->OnBannerDetailOpened(unitId);
        case OnBannerDetailClosed:
            return _target->OnBannerDetailClosed(unitId);
    }
}

}  // namespace vialto::admux
