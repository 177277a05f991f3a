#include "framework/attribution/attribution_storage.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "framework/analysis/analysis.hpp"
#include "framework/analysis/analysis_setting.hpp"
#include "framework/analysis/http_utils.hpp"
#include "framework/archive/archives.hpp"
#include "framework/runtime/n.hpp"

namespace vialto::nimbra {
namespace {

constexpr size_t kLongestReportedCampaign = 100;

struct AttributionData {
    std::string clientId;
    std::string analyticsInstanceId;
    std::string adId;
    std::string facebook;
    std::string firebase;
    std::string adjust;
    std::string appsFlyer;
    bool campaignUser = false;
};
BOOST_DESCRIBE_STRUCT(AttributionData, (),
                      (clientId, analyticsInstanceId, adId, facebook, firebase, adjust, appsFlyer, campaignUser))

std::shared_ptr<IJsonArchive<AttributionData>> Store() {
    auto store = Archives::GetJsonArchive<AttributionData>("N_ANALYSIS_CAMPAIGN");
    if (!store->MemoryValue()) store->SetValue({});
    return store;
}

AttributionData& Data() {
    return *Store()->MemoryValue();
}

void SetAndSave(std::string& field, const std::string& value) {
    field = value;
    Store()->Save();
}

std::string* CampaignField(AttributionPlatform platform) {
    switch (platform) {
        case AttributionPlatform::AppsFlyer:
            return &Data().appsFlyer;
        case AttributionPlatform::Adjust:
            return &Data().adjust;
        case AttributionPlatform::Firebase:
            return &Data().firebase;
        case AttributionPlatform::Facebook:
            return &Data().facebook;
    }
    return nullptr;
}

}  // namespace

bool AttributionStorage::IsRealId(std::string_view id) {
    return !id.empty() && id != "00000000-0000-0000-0000-000000000000";
}

std::string AttributionStorage::GetCampaign(AttributionPlatform platform) {
    const std::string* field = CampaignField(platform);
    return field ? *field : "";
}

void AttributionStorage::SetCampaign(AttributionPlatform platform, const std::string& campaign) {
    if (campaign.empty()) return;
    std::string* field = CampaignField(platform);
    if (!field) throw std::out_of_range("platform: " + ToText(platform));
    SetAndSave(*field, campaign);
}

bool AttributionStorage::CampaignUser() {
    return Data().campaignUser;
}

void AttributionStorage::RecordCampaignUserFlag(AttributionPlatform platform, const std::string& campaign) {
    if (CampaignUser() || EqualsIgnoreCase(campaign, "organic")) return;
    Data().campaignUser = true;
    LogUtils::Provide("AttributionStorage", AnalysisSetting::LoadSettings().LogLevel)
        .Info(fmt::format("确认此用户为 Campaign 用户，确认平台为 {}，确认值为 {}", ToText(platform), campaign));
    Store()->Save();
    if (auto* analysis = N::Resolve<IAnalysis>()) {
        analysis->SendEvent("lib_campaign_user",
                            {{"campaign", HttpUtils::SubMaxLength(campaign, kLongestReportedCampaign)}});
    }
}

std::string AttributionStorage::GetClientId() {
    return Data().clientId;
}

void AttributionStorage::SetClientId(const std::string& clientId) {
    if (IsRealId(clientId)) SetAndSave(Data().clientId, clientId);
}

std::string AttributionStorage::GetAdId() {
    return Data().adId;
}

std::string AttributionStorage::GetCachedAnalyticsInstanceId() {
    return Data().analyticsInstanceId;
}

void AttributionStorage::SetCachedAnalyticsInstanceId(const std::string& instanceId) {
    if (!instanceId.empty()) SetAndSave(Data().analyticsInstanceId, instanceId);
}

}  // namespace vialto::nimbra
