#pragma once

#include <string>
#include <string_view>

#include "framework/attribution/campaign.hpp"

namespace vialto::nimbra {

/// What is remembered of where the player came from and of the device's ids. A text that isn't known is empty, and
/// setting an empty one does nothing. Every change is saved in the background. Main thread only.
class AttributionStorage {
public:
    /// False of the empty text, and of the zeros that a phone gives when the player has opted out.
    static bool IsRealId(std::string_view id);

    static std::string GetCampaign(AttributionPlatform platform);
    /// Throws for a platform that doesn't exist.
    static void SetCampaign(AttributionPlatform platform, const std::string& campaign);

    static bool CampaignUser();
    /// Marks the player as having come from a campaign and reports it, once an install. "organic" doesn't count.
    static void RecordCampaignUserFlag(AttributionPlatform platform, const std::string& campaign);

    static std::string GetClientId();
    static void SetClientId(const std::string& clientId);

    /// Nothing writes it any more: it is only what an older file brought.
    static std::string GetAdId();

    static std::string GetCachedAnalyticsInstanceId();
    static void SetCachedAnalyticsInstanceId(const std::string& instanceId);
};

}  // namespace vialto::nimbra
