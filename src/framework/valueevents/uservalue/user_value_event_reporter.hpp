#pragma once

#include <array>
#include <string>

#include "framework/runtime/package.hpp"
#include "framework/valueevents/remote/steering.hpp"
#include "framework/valueevents/uservalue/collector.hpp"
#include "framework/valueevents/uservalue/ecpm_collector.hpp"
#include "framework/valueevents/uservalue/paid_impression.hpp"
#include "framework/valueevents/value_event_settings.hpp"

namespace vialto::nimbra {

/// Turns ad revenue into events: each paid impression goes to the value rules, the eCPM thresholds and attribution.
/// Rules and thresholds are read once a launch.
class UserValueEventReporter final : public PackageExtension {
public:
    /// Starts the remote controller, analytics and attribution, if they have been registered. `adRevenue` is listened
    /// to from the end of this package's own start.
    explicit UserValueEventReporter(AdRevenueSource adRevenue);

    std::string Id() const override { return "UserValueEventReporter"; }
    const ILogger* Logger() const override { return &UserValueEventLogger::Instance(); }

private:
    Task<> InitAsync() override;
    std::string RemoteText(const std::string& key) const;
    void RegisterAdRevenue();

    void OnAdRevenuePaid(const PaidImpression& impression);
    void HandleAdRevenuePaid(double revenue, uservalue::AdFormat format, int networkId);
    void OnCheckActiveEvent(const std::string& eventName);
    void OnRecordEvent(const std::string& eventName);
    void OnCheckReportTimeEvent();

    const UserValueEventSetting& _settings = UserValueEventSetting::LoadSettings();
    AdRevenueSource _adRevenue;
    /// The ad collector, then the mixed one.
    std::array<Collector, 2> _collectors;
    ECpmCollector _eCpmCollector{_settings.ECpmRecordStoragePath};

    IAnalysis* _analysis = nullptr;
    /// Null in an app without that package.
    IAttribution* _attribution = nullptr;
    Steering _steering;
    Subscription _paid;
    Subscription _everyMinute;
};

}  // namespace vialto::nimbra
