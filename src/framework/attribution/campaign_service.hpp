#pragma once

// What the services of the attribution package have in common. Main thread only.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "framework/analysis/event_parameter.hpp"
#include "framework/analysis/http_utils.hpp"
#include "framework/attribution/attribute_module.hpp"
#include "framework/runtime/package_service.hpp"

namespace vialto::nimbra {

class ICampaignService : public virtual IService {
public:
    virtual Event<const CampaignObj&>& CampaignEvent() = 0;
};

/// A service whose SDK is told what is tracked.
class IAttributionService : public virtual ICampaignService {
public:
    virtual void OnTrackEvent(const EventToken& event) = 0;
    virtual void OnTrackRevenueEvent(const RevenueEvent& event) = 0;
    virtual void OnTrackAdRevenue(const AdvertisingContext& context) = 0;

protected:
    /// Hears the module's three events for as long as `self` lives.
    void SubscribeTo(AttributeModule& module, const Mortal& self);
};

/// Reports the campaign of one platform, and logs through that platform's logger.
class CampaignService : public PackageService<AttributeModule>, public virtual ICampaignService {
public:
    Event<const CampaignObj&>& CampaignEvent() final { return _campaignEvent; }

    /// Stores and announces `campaign` if it is the platform's first real one, and somebody listens.
    void ReportCampaign(const std::string& campaign);
    void Log(std::string_view message, LogLevel level) const final;

protected:
    static constexpr std::string_view kSdkLogPrefix = "|[Attribution]:";
    static constexpr std::string_view kCampaignLogPrefix = "|[Attribution-Campaign]:";

    CampaignService(AttributeModule& module, AttributionPlatform platform, Logger logger, std::string_view logPrefix);

    void ReportStoredCampaign();

private:
    AttributionPlatform _platform;
    Logger _logger;
    std::string _logPrefix;
    Event<const CampaignObj&> _campaignEvent;
};

/// The longest text that analytics takes as a parameter.
inline constexpr std::size_t kLongestParameter = 100;

inline std::string CutToParameter(std::string_view text) {
    return HttpUtils::SubMaxLength(text, kLongestParameter);
}

/// Sends an analytics event whose parameters come from outside: one that analytics refuses is logged, not thrown.
void SendAttributionEvent(std::string name, EventParameters parameters);

/// The values of `name` in a query, joined by commas; nothing if it isn't there.
std::optional<std::string> JoinedValues(const HttpUtils::NameValues& query, std::string_view name);

}  // namespace vialto::nimbra
