/*
 * Passes a platform's campaign to the callback, either just delivered by an SDK or read back from
 * AttributionStorage. The storage is also the gate: once a platform has a campaign there, later
 * ones are neither stored nor announced.
 */
#include "framework/attribution/campaign.hpp"

#include <algorithm>
#include <string_view>

#include "base/text.hpp"
#include "framework/attribution/attribution_storage.hpp"

namespace vialto::nimbra {

void CampaignExtensions::Return(const CampaignCallback& callback, AttributionPlatform platform,
                                const std::string& campaign) {
    constexpr std::string_view kEmptyCampaigns[] = {"", "null", "none", "empty"};
    // Lower-casing first makes "NULL" and "None" count as no campaign too.
    if (std::ranges::count(kEmptyCampaigns, ToLower(campaign)) > 0) return;
    if (!AttributionStorage::GetCampaign(platform).empty()) return;

    // Stored before the callback runs, so a listener that reports again for this platform stops at
    // the check above.
    AttributionStorage::SetCampaign(platform, campaign);
    if (callback) callback({platform, CampaignState::SdkReturned, campaign});
}

void CampaignExtensions::Cached(const CampaignCallback& callback, AttributionPlatform platform) {
    const std::string campaign = AttributionStorage::GetCampaign(platform);
    if (callback && !campaign.empty()) callback({platform, CampaignState::Cached, campaign});
}

}  // namespace vialto::nimbra
