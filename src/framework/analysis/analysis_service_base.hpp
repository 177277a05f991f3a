#pragma once

#include <deque>
#include <optional>
#include <string>

#include "framework/analysis/condition.hpp"
#include "framework/analysis/event_info.hpp"
#include "framework/runtime/package_service.hpp"
#include "platform/analytics_parameters.hpp"

namespace vialto::nimbra {

class AnalysisModule;

/// What every analytics back-end does around its SDK: it queues what comes before it is ready and replays it a frame
/// after, drops sensitive events while the policy is refused, and logs both.
class AnalysisServiceBase : public PackageService<AnalysisModule> {
public:
    virtual Platform GetPlatform() const = 0;

    void ReceiveEvent(const EventInfo& event);
    void ReceiveUserProperty(const PropertyInfo& property);

protected:
    /// Without a logger of its own it writes only its status lines, through the module's.
    AnalysisServiceBase(AnalysisModule& module, std::optional<Logger> logger);

    virtual void OnSendEvent(const EventInfo& event) = 0;
    virtual void OnSetUserProperty(const PropertyInfo& property) = 0;
    virtual void LogEvent(const EventInfo& event) const;

    void SetStatus(Status status) override;
    void Log(std::string_view message, LogLevel level) const override;

    /// Ends the start as the SDK's own has ended.
    Task<> AwaitSdk(Task<InitResult> start);
    static platform::AnalyticsParameters ForSdk(const EventParameters& parameters);

private:
    void OnInitSucceed();
    void SendEvent(const EventInfo& event);
    void SetUserProperty(const PropertyInfo& property);
    bool LogsTraffic(LogLevel level) const;

    std::optional<Logger> _logger;
    std::deque<EventInfo> _eventWaitQueue;
    std::deque<PropertyInfo> _propertyWaitQueue;
};

}  // namespace vialto::nimbra
