#pragma once

#include "framework/attribution/campaign_service.hpp"

namespace vialto::platform {
struct DeferredAppLink;
}

namespace vialto::nimbra {

/// Takes the campaign from a deferred link "analysis://authority?campaign=…", and tells Facebook what each ad earned.
class FacebookCampaignService final : public CampaignService, public IAttributionService {
public:
    explicit FacebookCampaignService(AttributeModule& module);

    bool Enable() const override { return true; }

    // Facebook already gets these as analytics events.
    void OnTrackEvent(const EventToken& /*event*/) override {}
    void OnTrackRevenueEvent(const RevenueEvent& /*event*/) override {}
    void OnTrackAdRevenue(const AdvertisingContext& context) override;

private:
    Task<> OnInitializing() override;
    void DeepLinkInit();
    void OnDeferredAppLink(const platform::DeferredAppLink& link);
};

/// Hands the Facebook app id to the native side, which reports Meta's install referrer by itself.
class FacebookMetaReferrerService final : public PackageService<AttributeModule> {
public:
    using PackageService::PackageService;

    bool Enable() const override { return true; }

private:
    Task<> OnInitializing() override;
    void Log(std::string_view message, LogLevel level) const override;
};

}  // namespace vialto::nimbra
