#include "framework/attribution/attribute_module.hpp"

#include <utility>

#include <fmt/format.h>

#include "base/format.hpp"
#include "engine/scene/wait.hpp"
#include "framework/analysis/analysis_setting.hpp"
#include "framework/attribution/adjust_service.hpp"
#include "framework/attribution/apps_flyer_service.hpp"
#include "framework/attribution/attribution_storage.hpp"
#include "framework/attribution/facebook_services.hpp"
#include "framework/attribution/firebase_campaign_service.hpp"
#include "framework/runtime/app_handler_context.hpp"

namespace vialto::nimbra {

AttributeModule::AttributeModule()
    : _logger(LogUtils::Provide("AttributeModule", PlatformLoggers::Setting().LogLevel)) {
    _services.push_back(std::make_unique<FirebaseCampaignService>(*this));
    _services.push_back(std::make_unique<FacebookCampaignService>(*this));
    _services.push_back(std::make_unique<FacebookMetaReferrerService>(*this));
    _services.push_back(std::make_unique<AdjustService>(*this));
    _services.push_back(std::make_unique<AppsFlyerService>(*this));
}

Task<> AttributeModule::InitAsync() {
    co_await InitializerUtils::WaitForFirstFrameStarted();
    InitCampaignCache();

    _campaignReports.clear();
    for (const auto& service : _services) {
        if (auto* source = dynamic_cast<ICampaignService*>(service.get())) {
            _campaignReports.push_back(
                source->CampaignEvent().Subscribe([this](const CampaignObj& report) { OnCampaignChanged(report); }));
        }
    }
    // A service keeps a failure of its start to itself, so the others still get theirs.
    for (const auto& service : _services) service->Init();
    SetStatus(Status::Initialized);
}

void AttributeModule::InitCampaignCache() {
    _campaigns.clear();
    for (const AttributionPlatform platform : EnumValues<AttributionPlatform>()) {
        CampaignExtensions::Cached([this](const CampaignObj& stored) { _campaigns.push_back(stored); }, platform);
    }
}

template <class Record>
Task<> AttributeModule::RaiseWhenReady(const Event<const Record&>* event, Record record) {
    if (!InitSucceed()) co_await InitTask();
    event->Raise(record);
}

void AttributeModule::TrackEvent(std::string eventToken, std::string eventName) {
    RaiseWhenReady(&OnTrackEvent, EventToken{std::move(eventToken), std::move(eventName)});
}

void AttributeModule::TrackRevenue(std::string eventName, std::string eventToken, double revenue,
                                   std::string currency) {
    RaiseWhenReady(&OnTrackRevenueEvent,
                   RevenueEvent{std::move(eventName), std::move(eventToken), revenue, std::move(currency)});
}

void AttributeModule::TrackAdRevenue(const IAdRevenue& adRevenue) {
    AdvertisingContext context;
    static_cast<IAdRevenue&>(context) = adRevenue;
    if (const auto* whole = dynamic_cast<const AdvertisingContext*>(&adRevenue)) context.AdType = whole->AdType;
    RaiseWhenReady(&OnTrackAdRevenue, std::move(context));
}

void AttributeModule::OnCampaignChanged(const CampaignObj& report) {
    _campaigns.push_back(report);
    _logger.Info(fmt::format("收到来自平台{}[{}]的 Campaign:{}", ToText(report.platform),
                             report.campaignState == CampaignState::Cached ? "缓存" : "返回",
                             report.campaign.empty() ? "空" : report.campaign));
    AttributionStorage::RecordCampaignUserFlag(report.platform, report.campaign);

    const std::string current = GetCampaignDirectly();
    if (std::exchange(_lastCampaign, current) == current) return;
    SendAttributionEvent("lib_campaign_check", {{"campaign", CutToParameter(current)}});
}

std::string AttributeModule::GetCampaignDirectly() const {
    const CampaignObj* best = nullptr;
    for (const CampaignObj& report : _campaigns) {
        if (!report.campaign.empty() && (!best || report.platform > best->platform)) best = &report;
    }
    return best ? best->campaign : "";
}

Task<> AttributeModule::FetchUserSource(Seconds timeout) {
    Seconds elapsed{};
    while (!AttributionStorage::CampaignUser()) {
        elapsed += Clock::RealDelta();
        if (elapsed >= timeout) break;
        co_await EndOfFrame();
    }
}

Task<UserSource> AttributeModule::GetUserSource(Seconds timeout) {
    co_await FetchUserSource(timeout);
    co_return AttributionStorage::CampaignUser() ? UserSource::Campaign : UserSource::Unknown;
}

}  // namespace vialto::nimbra
