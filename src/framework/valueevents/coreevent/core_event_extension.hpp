#pragma once

#include <string>
#include <vector>

#include "framework/runtime/json_storage.hpp"
#include "framework/runtime/package.hpp"
#include "framework/valueevents/coreevent/core_event_record.hpp"
#include "framework/valueevents/remote/steering.hpp"
#include "framework/valueevents/value_event_settings.hpp"

namespace vialto::nimbra {

class IAnalysis;
class IAttribution;

/// Counts analytics events, and sends a rule's core event when its inputs are complete. Core events are inputs too, and
/// come back inside the call that sends them; a rule doesn't count those that its own firing brings about.
class CoreEventExtension final : public PackageExtension {
public:
    /// What one input may set off, all rules together: chained rules multiply their rates.
    static constexpr int kMostEventsAtOnce = 500;

    std::string Id() const override { return "CoreEventExtension"; }
    const ILogger* Logger() const override { return &CoreEventLogger::Instance(); }

private:
    Task<> InitAsync() override;
    void UpdateConditions(const std::string& text);

    void RecordEvent(const std::string& eventName);
    void Fulfil(CoreEventInfo& info, double hours);
    float RateOf(const CoreEventInfo& info) const;
    void SendCoreEvent(CoreEventInfo& info, double hours);
    void OnCheckEventReportTimeEvent();

    const CoreEventSetting& _settings = CoreEventSetting::LoadSettings();
    JsonStorage<CoreEventRecord> _recordStorage{_settings.CoreEventRecordStoragePath};
    JsonStorage<CoreEventConditions> _conditionsStorage{_settings.CoreEventConditionsStoragePath};

    IAnalysis* _analysis = nullptr;
    /// Null in an app without that package.
    IAttribution* _attribution = nullptr;
    Steering _steering;

    /// The entries that are sending now, outermost first, and how many events they have sent.
    std::vector<const CoreEventInfo*> _firing;
    int _sentAtOnce = 0;
    Subscription _everyMinute;
};

}  // namespace vialto::nimbra
