#pragma once

#include <memory>

#include "mediation/core/mediation_ad.hpp"

namespace vialto::admux {

/// The banner or fullscreen ad that `request` has loaded; it keeps the request's whole load alive. Throws
/// `std::invalid_argument` if its network shares native ads and this one can't be told from the others.
std::shared_ptr<IMediationAd> MakeLoadedAd(std::shared_ptr<IRequest> request, PluginAdPtr pluginAd);

/// For the analytics, which follow a banner from its first show.
struct BannerShowEvents {
    static BannerShowEvents& Instance();

    /// Just before the banner's own `OnCallShowMethodEvent`.
    Event<IBannerAd&> OnFirstShow;
    Event<IBannerAd&> OnEveryShow;
};

}  // namespace vialto::admux
