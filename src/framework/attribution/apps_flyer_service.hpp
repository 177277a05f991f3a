#pragma once

#include <string>

#include "framework/attribution/campaign_service.hpp"
#include "platform/apps_flyer.hpp"

namespace vialto::nimbra {

/// Turns AppsFlyer's conversion data into an analytics event and a campaign.
class AppsFlyerComponent final : public platform::IAppsFlyerReceiver {
public:
    explicit AppsFlyerComponent(CampaignService& service) : _service(service) {}

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& data) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

private:
    CampaignService& _service;
};

/// Starts AppsFlyer at the first frame. It is sent only the events that have a token, though it never sees that.
class AppsFlyerService final : public CampaignService, public IAttributionService {
public:
    explicit AppsFlyerService(AttributeModule& module);

    bool Enable() const override;

    void OnTrackEvent(const EventToken& event) override;
    void OnTrackRevenueEvent(const RevenueEvent& event) override;
    void OnTrackAdRevenue(const AdvertisingContext& context) override;

    /// Throws for a mediation that AppsFlyer has no name for.
    static platform::AppsFlyerMediation ToAppsFlyMediationType(MediationNetworkType mediationNetworkType);

private:
    Task<> OnInitializing() override;
    platform::IAppsFlyer::ResponseHandler ResponseLogger(const std::string& kind) const;
    void SetCustomId();
    Task<> SetAdditionData();

    AppsFlyerComponent _component{*this};
};

}  // namespace vialto::nimbra
