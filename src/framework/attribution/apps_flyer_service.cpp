#include "framework/attribution/apps_flyer_service.hpp"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/record.hpp"
#include "framework/analysis/analysis_setting.hpp"
#include "framework/analysis/android_platform_service.hpp"
#include "framework/analysis/firebase_service.hpp"
#include "framework/runtime/app_handler_context.hpp"
#include "framework/runtime/app_runtime.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

constexpr const char* kConversionKeys[] = {"adgroup",    "adset",        "af_cpi",         "af_status",
                                           "agency",     "campaign",     "cost_cents_USD", "install_time",
                                           "match_type", "media_source", "orig_cost"};
constexpr std::string_view kReplacedNotice = "This method was replaced by UDL. This is a fake call.";

platform::IAppsFlyer& Sdk() {
    return platform::Get<platform::IAppsFlyer>();
}

using ConversionData = OrderedMap<std::string, Json>;

std::optional<std::string> TextOf(const ConversionData& data, const std::string& key) {
    const auto found = data.find(key);
    if (found == data.end() || found->second.is_null()) return std::nullopt;
    const Json& value = found->second;
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return ToText(value.get<bool>());
    return value.is_number_float() ? ToText(value.get<double>()) : DumpJson(value);
}

/// At most five decimals, and no zeros at their end.
std::string RevenueText(double value) {
    std::string text = Fixed(value, 5);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

}  // namespace

void AppsFlyerComponent::onConversionDataSuccess(const std::string& conversionData) {
    _service.Log("onConversionDataSuccess: " + conversionData, LogLevel::Debug);
    ConversionData data;
    try {
        data = FromJsonText<ConversionData>(conversionData);
    } catch (const JsonError& error) {
        return _service.Log(error.what(), LogLevel::Error);
    }

    EventParameters parameters;
    for (const char* key : kConversionKeys) parameters.emplace_back(key, TextOf(data, key));
    SendAttributionEvent("appsflyer_deeplink", std::move(parameters));
    _service.ReportCampaign(TextOf(data, "campaign").value_or(""));
}

void AppsFlyerComponent::onConversionDataFail(const std::string& error) {
    _service.Log("onConversionDataFail:" + error, LogLevel::Info);
}

void AppsFlyerComponent::onAppOpenAttribution(const std::string& data) {
    _service.Log(fmt::format("onAppOpenAttribution: {}{}", kReplacedNotice, data), LogLevel::Info);
}

void AppsFlyerComponent::onAppOpenAttributionFailure(const std::string& error) {
    _service.Log(fmt::format("onAppOpenAttributionFailure: {}{}", kReplacedNotice, error), LogLevel::Info);
}

AppsFlyerService::AppsFlyerService(AttributeModule& module)
    : CampaignService(module, AttributionPlatform::AppsFlyer, PlatformLoggers::AppsFlyerLogger(), kSdkLogPrefix) {}

bool AppsFlyerService::Enable() const {
    return PlatformLoggers::Setting().AppsFlyerSetting.Enable;
}

Task<> AppsFlyerService::OnInitializing() {
    co_await InitializerUtils::WaitForFirstFrameStarted();
    Log("开始初始化AppsFlyer SDK.", LogLevel::Debug);
    ReportStoredCampaign();

    const AppsFlyerSetting& setting = PlatformLoggers::Setting().AppsFlyerSetting;
    Sdk().ListenToResponses(ResponseLogger("AppsFlyerOnRequestResponse"), ResponseLogger("AppsFlyerInAppResponse"));
    Sdk().Init(setting.DevKey, /*appId=*/std::nullopt, _component);
    Sdk().SetIsDebug(HasAny(setting.LogLevel, LogLevel::Debug) && AppRuntime::IsDebugPackage());
    SetCustomId();
    SetAdditionData();
    SubscribeTo(MainModule(), *this);
    Sdk().Start();
    SetStatus(Status::Initialized);
}

platform::IAppsFlyer::ResponseHandler AppsFlyerService::ResponseLogger(const std::string& kind) const {
    return [this, kind](int statusCode, const std::string& description) {
        Log(fmt::format("{}:StatusCode:{},Description:{}", kind, statusCode, description), LogLevel::Debug);
    };
}

void AppsFlyerService::SetCustomId() {
    const std::string id = ApplicationExtension::GetClientId().value_or("");
    if (id.empty()) return;
    Sdk().SetCustomerUserId(id);
    Log("设置AppsFlyer UserID:" + id, LogLevel::Debug);
}

Task<> AppsFlyerService::SetAdditionData() {
    const std::string id = co_await FirebaseUtility::GetFirebaseUserPseudoIdAsync();
    if (id.empty()) co_return;
    Sdk().SetAdditionalData({{"user_pseudo_id", id}});
    Log("设置AppsFlyer user_pseudo_id:" + id, LogLevel::Debug);
}

void AppsFlyerService::OnTrackEvent(const EventToken& event) {
    if (event.Token.empty() || event.EventName.empty()) return;
    Log("TRACK_EVENT : " + event.ToString(), LogLevel::Debug);
    Sdk().SendEvent(event.EventName, {});
}

void AppsFlyerService::OnTrackRevenueEvent(const RevenueEvent& event) {
    if (event.EventToken.empty() || event.EventName.empty()) return;
    Log("TRACK_REVENUE_EVENT : " + event.ToString(), LogLevel::Debug);
    Sdk().SendEvent(event.EventName, {{"af_currency", event.Currency}, {"af_revenue", RevenueText(event.Value)}});
}

void AppsFlyerService::OnTrackAdRevenue(const AdvertisingContext& context) {
    platform::AppsFlyerAdRevenue adRevenue{
        .monetizationNetwork = context.RevenueNetworkName,
        .mediation = ToAppsFlyMediationType(context.Source),
        .currency = context.RevenueCurrency,
        .revenue = context.RevenueAmount,
        .values = {{"ad_unit", context.RevenueUnit}, {"placement", context.Placement}}};
    if (!context.AdType.empty()) adRevenue.values["ad_type"] = context.AdType;
    Log(fmt::format("Track ad adRevenue by appsFlyer, mediation type is [{}]", ToText(adRevenue.mediation)),
        LogLevel::Debug);
    Sdk().LogAdRevenue(adRevenue);
}

platform::AppsFlyerMediation AppsFlyerService::ToAppsFlyMediationType(MediationNetworkType mediationNetworkType) {
    switch (mediationNetworkType) {
        case MediationNetworkType::Applovin:
            return platform::AppsFlyerMediation::ApplovinMax;
        case MediationNetworkType::TradPlus:
            return platform::AppsFlyerMediation::Tradplus;
        case MediationNetworkType::IronSource:
            return platform::AppsFlyerMediation::IronSource;
    }
    throw std::out_of_range("mediationNetworkType: " + EnumName(mediationNetworkType));
}

}  // namespace vialto::nimbra
