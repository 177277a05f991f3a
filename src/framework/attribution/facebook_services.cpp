/*
 * Starts the Facebook SDK, announces the stored campaign and then asks for a deferred app link,
 * whose query may bring a new one. The module's events are subscribed to only after a successful
 * start, and of these just the ad revenue is passed on. A second service, which doesn't wait for
 * that start, hands the first configured app id to the native install referrer.
 */
#include "framework/attribution/facebook_services.hpp"

#include <vector>

#include "base/uri.hpp"
#include "framework/analysis/analysis_setting.hpp"
#include "framework/analysis/facebook_utils.hpp"
#include "platform/facebook.hpp"
#include "platform/facebook_app_links.hpp"
#include "platform/install_referrer.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

bool IsCampaignLink(const Uri& link) {
    // Cuts off user info and port, so "user@authority:80" leaves "authority". Without an '@',
    // rfind gives npos, and adding 1 wraps round to 0, which keeps the whole text.
    const std::string hostAndPort = link.authority.substr(link.authority.rfind('@') + 1);
    return link.scheme == "analysis" && hostAndPort.substr(0, hostAndPort.find(':')) == "authority";
}

}  // namespace

FacebookCampaignService::FacebookCampaignService(AttributeModule& module)
    : CampaignService(module, AttributionPlatform::Facebook, PlatformLoggers::FacebookLogger(), kCampaignLogPrefix) {}

Task<> FacebookCampaignService::OnInitializing() {
    const bool started = co_await FacebookUtils::Instance().Initialize() == InitResult::Success;
    SetStatus(started ? Status::Initialized : Status::InitializeFailed);
    // After a failed start not even the stored campaign is announced, and no events are heard.
    if (!started) co_return;
    DeepLinkInit();
    SubscribeTo(MainModule(), *this);
}

void FacebookCampaignService::DeepLinkInit() {
    // Has to come before the fetch: a campaign stored by the link would otherwise be announced
    // twice, first as SdkReturned and then as Cached.
    ReportStoredCampaign();
    platform::Get<platform::IFacebookAppLinks>().FetchDeferredAppLink(
        [this](const platform::DeferredAppLink& link) { OnDeferredAppLink(link); });
}

void FacebookCampaignService::OnDeferredAppLink(const platform::DeferredAppLink& link) {
    Log("Fetch DeferredAppLink Data [Url]" + link.url, LogLevel::Info);
    Log("Fetch DeferredAppLink Data [TargetUrl]" + link.targetUrl, LogLevel::Info);
    const std::optional<Uri> target = Uri::Parse(link.targetUrl);
    if (!target || !IsCampaignLink(*target)) return;

    const HttpUtils::NameValues query = HttpUtils::ParseQueryString(target->query);
    const std::optional<std::string> campaign = JoinedValues(query, "campaign");
    // A campaign link without a campaign gives the empty text, which is never stored or announced.
    // The analytics event below is sent all the same.
    ReportCampaign(campaign.value_or(""));
    SendAttributionEvent(
        "trafficsource",
        {{"campaign", campaign}, {"adset", JoinedValues(query, "adset")}, {"ad", JoinedValues(query, "ad")}});
}

void FacebookCampaignService::OnTrackAdRevenue(const AdvertisingContext& context) {
    Log("Track ad adRevenue by facebook!", LogLevel::Debug);
    platform::Get<platform::IFacebook>().LogAppEvent("AdImpression", static_cast<float>(context.RevenueAmount),
                                                     {{"fb_currency", context.RevenueCurrency}});
}

Task<> FacebookMetaReferrerService::OnInitializing() {
    const std::vector<std::string> ids = platform::Get<platform::IFacebook>().AppIds();
    // Only the first id counts: a list of "0" and "123" is taken as not configured.
    const bool configured = !ids.empty() && !ids.front().empty() && ids.front() != "0";
    if (configured) platform::Get<platform::IInstallReferrer>().ReportMetaReferrer(ids.front());
    SetStatus(configured ? Status::Initialized : Status::InitializeFailed);
    co_return;
}

void FacebookMetaReferrerService::Log(std::string_view message, LogLevel level) const {
    PlatformLoggers::FacebookLogger().Log("|[Attribution-MetaReferrer]:" + std::string(message), level);
}

}  // namespace vialto::nimbra
