#pragma once

#include <memory>

#include "framework/analysis/analysis_service_base.hpp"
#include "framework/analysis/statistics_provider.hpp"

namespace vialto::nimbra {

class IAsyncDBConnection;
class IPreferenceArchive;

/// The back-end on the device: the name and time of every event in a database, and the properties' latest values.
class BuiltInLogService final : public AnalysisServiceBase, public IStatisticsProvider {
public:
    explicit BuiltInLogService(AnalysisModule& module);

    Platform GetPlatform() const override { return Platform::BuiltInLog; }
    bool Enable() const override { return true; }

    Task<> WaitForCompletion() override;
    Task<EventCounts> QueryEventsCount(std::vector<std::string> eventNames, std::int64_t beginTimestamp,
                                       std::int64_t endTimestamp) override;

private:
    Task<> OnInitializing() override;
    void OnSendEvent(const EventInfo& event) override;
    void OnSetUserProperty(const PropertyInfo& property) override;

    Task<> TakeInNativeBackups();
    /// Makes the event log's table, which a disk that takes no writes may refuse for a while.
    Task<> MakeTable();

    std::shared_ptr<IAsyncDBConnection> _connection;
    std::shared_ptr<IPreferenceArchive> _propertyArchive;
    bool _tableMade = false;
};

}  // namespace vialto::nimbra
