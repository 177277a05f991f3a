#pragma once

#include <string>
#include <string_view>

#include "framework/attribution/campaign_service.hpp"
#include "platform/install_referrer.hpp"

namespace vialto::nimbra {

/// Takes the install referrer, on any thread. A Google Ads click id in it is looked up at the backend, for the name
/// of its campaign; anything else is only reported to analytics.
class FirebaseReferrerCallback final : public platform::IReferrerCallback, public Mortal {
public:
    static constexpr std::string_view GCLID_PREFIX = "gclid=";

    explicit FirebaseReferrerCallback(CampaignService& service) : _service(service) {}

    void onSuccess(const std::string& referrer) override;
    void onError(const std::string& errorMessage) override;

private:
    void OnClickId(const std::string& referrer);
    Task<> LookUp(std::string clickId);
    /// Throws `JsonError` for a malformed one, before anything is sent.
    void ProcessReply(const std::string& body);
    void GclidLog(const std::string& message, LogLevel level) const;

    CampaignService& _service;
};

}  // namespace vialto::nimbra
