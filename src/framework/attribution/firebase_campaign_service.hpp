#pragma once

#include "framework/attribution/campaign_service.hpp"
#include "framework/attribution/firebase_referrer_callback.hpp"

namespace vialto::nimbra {

/// Finds the campaign in the store's install referrer, or in a deep link.
class FirebaseCampaignService final : public CampaignService {
public:
    explicit FirebaseCampaignService(AttributeModule& module);

    bool Enable() const override { return true; }

private:
    Task<> OnInitializing() override;
    void ReferrerInit();

    FirebaseReferrerCallback _referrerCallback{*this};
};

}  // namespace vialto::nimbra
