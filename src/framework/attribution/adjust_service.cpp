#include "framework/attribution/adjust_service.hpp"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/format.hpp"
#include "framework/analysis/analysis_setting.hpp"
#include "framework/analysis/android_platform_service.hpp"
#include "framework/analysis/firebase_service.hpp"
#include "framework/runtime/firebase_util.hpp"
#include "platform/adjust.hpp"
#include "platform/push_messaging.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

platform::IAdjust& Sdk() {
    return platform::Get<platform::IAdjust>();
}

template <DescribedEnum E>
E Checked(E value, const std::string& setting) {
    if (!ParseEnum<E>(EnumName(value))) throw std::out_of_range(setting + ": " + EnumName(value));
    return value;
}

std::string SourceName(MediationNetworkType source) {
    switch (source) {
        case MediationNetworkType::Applovin:
            return "applovin_max_sdk";
        case MediationNetworkType::TradPlus:
            return "tradplus_sdk";
        case MediationNetworkType::IronSource:
            return "ironsource_sdk";
    }
    throw std::out_of_range("Source: " + EnumName(source));
}

Task<> PassOnPushToken() {
    if (co_await FirebaseUtil::Instance().Initialize() != InitResult::Success) co_return;
    platform::Get<platform::IPushMessaging>().GetToken([](const std::string& token) { Sdk().SetDeviceToken(token); });
}

}  // namespace

AdjustService::AdjustService(AttributeModule& module)
    : CampaignService(module, AttributionPlatform::Adjust, PlatformLoggers::AdjustLogger(), kSdkLogPrefix) {}

bool AdjustService::Enable() const {
    return PlatformLoggers::Setting().AdjustSetting.Enable;
}

Task<> AdjustService::OnInitializing() {
    ReportStoredCampaign();
    platform::AdjustConfig config = MakeConfig();

    const std::string pseudoId = co_await FirebaseUtility::GetFirebaseUserPseudoIdAsync();
    if (!pseudoId.empty()) {
        Sdk().AddSessionCallbackParameter("user_pseudo_id", pseudoId);
        Log("设置user_pseudo_id:" + pseudoId, LogLevel::Info);
    }
    Sdk().Start(std::move(config));
    SubscribeTo(MainModule(), *this);
    SetStatus(Status::Initialized);
    PassOnPushToken();
}

platform::AdjustConfig AdjustService::MakeConfig() {
    const AdjustSetting& setting = PlatformLoggers::Setting().AdjustSetting;
    platform::AdjustConfig config{
        .appToken = setting.AppToken,
        .production = Checked(setting.AdjustEnvironment, "AdjustEnvironment") == AdjustEnvironment::Production,
        .logLevel = static_cast<int>(Checked(setting.AdjustLogLevel, "AdjustLogLevel")),
        .allowSuppressLogLevel = setting.AdjustLogLevel == AdjustLogLevel::Suppress,
        .sendInBackground = true,
        .eventBuffering = false,
        .launchDeferredDeepLink = true,
        .onAttributionChanged = [this](const platform::AdjustAttribution& changed) { OnAttributionChanged(changed); }};
    if (const auto id = ApplicationExtension::GetClientId(); id && !id->empty()) config.externalDeviceId = id;
    return config;
}

void AdjustService::OnAttributionChanged(const platform::AdjustAttribution& attribution) {
    const std::string campaign = attribution.campaign.value_or("");
    ReportCampaign(campaign);
    Log(fmt::format("Adjust get campaign =>{}", campaign.empty() ? "null" : campaign), LogLevel::Info);
    SendAttributionEvent("adjust_deeplink", {{"network", attribution.network},
                                             {"campaign", attribution.campaign},
                                             {"adgroup", attribution.adgroup},
                                             {"creative", attribution.creative},
                                             {"trackerName", attribution.trackerName},
                                             {"trackerToken", attribution.trackerToken}});
}

void AdjustService::OnTrackEvent(const EventToken& event) {
    if (event.Token.empty()) return;
    Log("TRACK_EVENT : " + event.ToString(), LogLevel::Debug);
    Sdk().TrackEvent(event.Token, std::nullopt);
}

void AdjustService::OnTrackRevenueEvent(const RevenueEvent& event) {
    if (event.EventToken.empty()) return;
    Log("TRACK_REVENUE_EVENT : " + event.ToString(), LogLevel::Debug);
    Sdk().TrackEvent(event.EventToken, platform::Revenue{event.Value, event.Currency});
}

void AdjustService::OnTrackAdRevenue(const AdvertisingContext& context) {
    const std::string source = SourceName(context.Source);
    Log(fmt::format("Track ad adRevenue by adjust, mediation type is [{}]", source), LogLevel::Debug);
    Sdk().TrackAdRevenue({.source = source,
                          .revenue = {context.RevenueAmount, context.RevenueCurrency},
                          .network = context.RevenueNetworkName,
                          .unit = context.RevenueUnit,
                          .placement = context.Placement});
}

}  // namespace vialto::nimbra
