/*
 * Links the attribution services to the module's events, to stored campaigns and to analytics. A
 * campaign goes through CampaignExtensions, which decides whether to call back, and the callback
 * raises this service's own campaign event. The free functions at the end help services that read
 * campaigns out of a query.
 */
#include "framework/attribution/campaign_service.hpp"

#include <stdexcept>
#include <utility>
#include <vector>

#include "base/text.hpp"
#include "framework/analysis/analysis.hpp"
#include "framework/runtime/n.hpp"

namespace vialto::nimbra {

void IAttributionService::SubscribeTo(AttributeModule& module, const Mortal& self) {
    module.OnTrackEvent.Subscribe(self, [this](const EventToken& event) { OnTrackEvent(event); });
    module.OnTrackRevenueEvent.Subscribe(self, [this](const RevenueEvent& event) { OnTrackRevenueEvent(event); });
    module.OnTrackAdRevenue.Subscribe(self, [this](const AdvertisingContext& context) { OnTrackAdRevenue(context); });
}

CampaignService::CampaignService(AttributeModule& module, AttributionPlatform platform, Logger logger,
                                 std::string_view logPrefix)
    : PackageService(module), _platform(platform), _logger(std::move(logger)), _logPrefix(logPrefix) {}

void CampaignService::ReportCampaign(const std::string& campaign) {
    // Returning here also skips the storing. Otherwise a campaign that nobody heard would take the
    // platform's one place, and a later report of it would be dropped.
    if (!_campaignEvent.HasListeners()) return;
    CampaignExtensions::Return([this](const CampaignObj& report) { _campaignEvent.Raise(report); }, _platform,
                               campaign);
}

void CampaignService::ReportStoredCampaign() {
    CampaignExtensions::Cached([this](const CampaignObj& report) { _campaignEvent.Raise(report); }, _platform);
}

void CampaignService::Log(std::string_view message, LogLevel level) const {
    _logger.Log(_logPrefix + std::string(message), level);
}

void SendAttributionEvent(std::string name, EventParameters parameters) {
    try {
        // Without an analytics service the event is dropped silently. Only std::invalid_argument
        // is caught, so other exceptions reach the caller.
        if (auto* analysis = N::Resolve<IAnalysis>()) analysis->SendEvent(std::move(name), std::move(parameters));
    } catch (const std::invalid_argument& refusal) {
        N::Logger().Error(refusal.what());
    }
}

std::optional<std::string> JoinedValues(const HttpUtils::NameValues& query, std::string_view name) {
    std::vector<std::string> values;
    for (const auto& [key, value] : query) {
        if (key == name) values.push_back(value);
    }
    // Absent and empty differ: a name that is there with an empty value gives an empty text, not
    // nullopt. "ad=1&ad=2" gives "1,2" for "ad".
    if (values.empty()) return std::nullopt;
    return Join(values, ",");
}

}  // namespace vialto::nimbra
