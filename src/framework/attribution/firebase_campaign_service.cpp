/*
 * Announces Firebase's stored campaign, then looks for a new one in two places: the install
 * referrer, whose answer comes through the callback object, and the deep link, which is read at
 * once. Whichever is reported first is kept, since a platform stores only one.
 */
#include "framework/attribution/firebase_campaign_service.hpp"

#include "framework/analysis/analysis_setting.hpp"
#include "framework/runtime/firebase_util.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {

FirebaseCampaignService::FirebaseCampaignService(AttributeModule& module)
    : CampaignService(module, AttributionPlatform::Firebase, PlatformLoggers::FirebaseLogger(), kCampaignLogPrefix) {}

Task<> FirebaseCampaignService::OnInitializing() {
    const InitResult result = co_await FirebaseUtil::Instance().Initialize();
    SetStatus(result == InitResult::Success ? Status::Initialized : Status::InitializeFailed);
    // Called after a failed start too, because the stored campaign doesn't need Firebase;
    // ReferrerInit itself stops before the native calls.
    ReferrerInit();
}

void FirebaseCampaignService::ReferrerInit() {
    ReportStoredCampaign();
    if (!InitSucceed()) return;

    auto& native = platform::Get<platform::IInstallReferrer>();
    native.GetReferrer(_referrerCallback);
    const std::string campaign = native.DeepLinkCampaign();
    Log("get campaign from deeplink =>" + (campaign.empty() ? "NULL" : campaign), LogLevel::Info);
    if (!campaign.empty()) SendAttributionEvent("lib_google_deeplink", {{"campaign", campaign}});
    // An empty campaign may be passed on: CampaignExtensions::Return drops it.
    ReportCampaign(campaign);
}

}  // namespace vialto::nimbra
