#pragma once

#include <functional>
#include <string>

#include <boost/describe/enum.hpp>

namespace vialto::nimbra {

/// The value is also the priority of the platform's campaign: the higher wins.
enum class AttributionPlatform { AppsFlyer = 1, Adjust, Firebase, Facebook };
BOOST_DESCRIBE_ENUM(AttributionPlatform, AppsFlyer, Adjust, Firebase, Facebook)

/// Whether a campaign was read back from storage or has just been reported.
BOOST_DEFINE_ENUM_CLASS(CampaignState, Cached, SdkReturned)

struct CampaignObj {
    friend bool operator==(const CampaignObj&, const CampaignObj&) = default;

    AttributionPlatform platform;
    CampaignState campaignState;
    std::string campaign;
};

/// May be empty.
using CampaignCallback = std::function<void(const CampaignObj&)>;

/// How every campaign service reports a campaign.
struct CampaignExtensions {
    /// Stores and announces what an SDK has just delivered, if it is the platform's first real campaign.
    static void Return(const CampaignCallback& callback, AttributionPlatform platform, const std::string& campaign);

    /// Announces the platform's stored campaign, if it has one.
    static void Cached(const CampaignCallback& callback, AttributionPlatform platform);
};

}  // namespace vialto::nimbra
