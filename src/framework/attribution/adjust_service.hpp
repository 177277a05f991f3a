#pragma once

#include "framework/attribution/campaign_service.hpp"

namespace vialto::platform {
struct AdjustAttribution;
struct AdjustConfig;
}  // namespace vialto::platform

namespace vialto::nimbra {

/// Starts Adjust once the analytics id is known. What is tracked before that doesn't reach it.
class AdjustService final : public CampaignService, public IAttributionService {
public:
    explicit AdjustService(AttributeModule& module);

    bool Enable() const override;

    void OnTrackEvent(const EventToken& event) override;
    void OnTrackRevenueEvent(const RevenueEvent& event) override;
    /// Throws for a mediation that Adjust has no name for.
    void OnTrackAdRevenue(const AdvertisingContext& context) override;

private:
    Task<> OnInitializing() override;
    platform::AdjustConfig MakeConfig();
    void OnAttributionChanged(const platform::AdjustAttribution& attribution);
};

}  // namespace vialto::nimbra
