#pragma once

#include <string>

#include "framework/attribution/ad_revenue.hpp"
#include "framework/runtime/api.hpp"

namespace vialto::nimbra {

/// Tells the attribution services what a player does and earns. Calls return at once, and those made before the package
/// is ready wait for it. Main thread only.
class IAttribution : public virtual IAPI {
public:
    virtual void TrackEvent(std::string eventToken, std::string eventName) = 0;
    /// Unlike `TrackEvent`, it takes the name first.
    virtual void TrackRevenue(std::string eventName, std::string eventToken, double revenue, std::string currency) = 0;
    /// `adRevenue` is copied inside the call.
    virtual void TrackAdRevenue(const IAdRevenue& adRevenue) = 0;
};

}  // namespace vialto::nimbra
