#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/clock.hpp"
#include "base/event.hpp"
#include "framework/attribution/attribution.hpp"
#include "framework/attribution/campaign.hpp"
#include "framework/attribution/track_events.hpp"
#include "framework/runtime/package.hpp"

namespace vialto::nimbra {

BOOST_DEFINE_ENUM_CLASS(UserSource, Campaign, Unknown)

/// Owns the attribution services, passes them what is tracked, and decides which campaign brought the player.
class AttributeModule final : public PackageExtension, public IAttribution {
public:
    AttributeModule();

    std::string Id() const override { return "AttributeModule"; }
    const ILogger* Logger() const override { return &_logger; }

    void TrackEvent(std::string eventToken, std::string eventName) override;
    void TrackRevenue(std::string eventName, std::string eventToken, double revenue, std::string currency) override;
    void TrackAdRevenue(const IAdRevenue& adRevenue) override;

    /// The first campaign of the platform with the highest priority; empty if none is known.
    std::string GetCampaignDirectly() const;

    /// Ends once the player is known to have come from a campaign, or after `timeout` of real time.
    static Task<> FetchUserSource(Seconds timeout);
    static Task<UserSource> GetUserSource(Seconds timeout);

    // Nothing is kept for a service that subscribes late.
    Event<const EventToken&> OnTrackEvent;
    Event<const RevenueEvent&> OnTrackRevenueEvent;
    Event<const AdvertisingContext&> OnTrackAdRevenue;

private:
    Task<> InitAsync() override;
    void InitCampaignCache();
    void OnCampaignChanged(const CampaignObj& report);

    template <class Record>
    Task<> RaiseWhenReady(const Event<const Record&>* event, Record record);

    nimbra::Logger _logger;
    std::vector<std::unique_ptr<IService>> _services;
    std::vector<Subscription> _campaignReports;
    std::vector<CampaignObj> _campaigns;
    std::string _lastCampaign;
};

}  // namespace vialto::nimbra
