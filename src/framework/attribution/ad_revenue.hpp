#pragma once

#include <string>

#include <boost/describe/enum.hpp>

namespace vialto::nimbra {

BOOST_DEFINE_ENUM_CLASS(MediationNetworkType, Applovin, TradPlus, IronSource)

/// What one paid impression earned.
struct IAdRevenue {
    virtual ~IAdRevenue() = default;

    /// The mediation that reported it.
    MediationNetworkType Source = MediationNetworkType::Applovin;
    /// In units of the currency, not micros.
    double RevenueAmount = 0;
    std::string RevenueCurrency;
    /// The network that served the ad.
    std::string RevenueNetworkName;
    /// The ad unit's id.
    std::string RevenueUnit;
    std::string Placement;
};

struct AdvertisingContext final : IAdRevenue {
    /// The name of the ad's format; empty when unknown.
    std::string AdType;
};

}  // namespace vialto::nimbra
