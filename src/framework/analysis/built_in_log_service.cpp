#include "framework/analysis/built_in_log_service.hpp"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "base/log.hpp"
#include "framework/analysis/analysis_module.hpp"
#include "framework/analysis/native_event_backups.hpp"
#include "framework/archive/archives.hpp"
#include "framework/archive/db_connection.hpp"
#include "framework/runtime/n.hpp"

namespace vialto::nimbra {
namespace {

struct LogModel {
    static constexpr DbTable kTable{.name = "LogModel", .primaryKey = "Id", .autoIncrement = true};

    int Id = 0;
    std::string EventName;
    std::int64_t LogDate = 0;
};
BOOST_DESCRIBE_STRUCT(LogModel, (), (Id, EventName, LogDate))

struct CountItem {
    std::string EventName;
    int Count = 0;
};
BOOST_DESCRIBE_STRUCT(CountItem, (), (EventName, Count))

/// The event's own stamp if it has a usable one, else now.
std::int64_t TimeOf(const EventInfo& event) {
    std::optional<std::int64_t> time;
    if (const EventParameter* stamp = event.Find(EventInfo::kTimestamp)) {
        const auto* real = std::get_if<double>(&stamp->value);
        time = ParseInt64(real ? fmt::format("{:.0f}", *real) : stamp->ValueText());
    }
    return time && *time >= 0 ? *time : TimeUtil::TimeMilliseconds();
}

std::string CountStatement(size_t nameCount, std::int64_t begin, std::int64_t end) {
    std::string sql = fmt::format("SELECT EventName,COUNT(*) as Count FROM LogModel WHERE EventName IN ({}) ",
                                  Join(std::vector<std::string>(nameCount, "?"), ","));
    if (begin != 0) sql += fmt::format("AND LogDate >= {} ", begin);
    if (end != 0) sql += fmt::format("AND LogDate <= {} ", end);
    return sql + "GROUP BY EventName";
}

}  // namespace

BuiltInLogService::BuiltInLogService(AnalysisModule& module) : AnalysisServiceBase(module, std::nullopt) {
    Archives::RegisterObjectArchiveCreator<NativeEventBackups>(".backups",
                                                               std::make_shared<CustomEventBackupArchive>());
}

Task<> BuiltInLogService::OnInitializing() {
    _connection = Archives::GetArchive<ISqliteArchive>("lib_event_log")->EstablishAsync();
    // The properties do not wait on the event log: a disk that takes no writes yet must not lose them for the run.
    _propertyArchive = co_await Archives::GetArchiveAsync<IPreferenceArchive>("lib_property_log");
    co_await MakeTable();
    co_await TakeInNativeBackups();
    SetStatus(Status::Initialized);
}

Task<> BuiltInLogService::MakeTable() {
    try {
        co_await _connection->CreateTableAsync<LogModel>();
        _tableMade = true;
    } catch (const DbError& error) {
        vialto::Log::Error(
            fmt::format("The event log has no table yet, and the next event tries again: {}", error.what()));
    }
}

Task<> BuiltInLogService::TakeInNativeBackups() {
    const auto archive = co_await Archives::GetArchiveAsync<IObjectArchive<NativeEventBackups>>("NativeEventBackups");
    const std::vector<EventInfo> events = archive->Value().value_or(NativeEventBackups()).eventList;
    const ILogger& logger = *MainModule().Logger();
    for (const EventInfo& event : events) {
        OnSendEvent(event);
        MainModule().Announce(event);
        logger.Debug("补发原生端事件:" + event.eventName);
    }
    if (events.empty()) {
        logger.Debug("未找到需要补发的事件");
    } else {
        archive->Clear();
    }
    archive->Dispose();
}

void BuiltInLogService::OnSendEvent(const EventInfo& event) {
    // The statements run in order, so the table that this makes is there for the insert.
    if (!_tableMade) {
        const Task<CreateTableResult> made = _connection->CreateTableAsync<LogModel>();
        made.OnCompleted([made, self = Handle(*this)] {
            // A failure is the insert's to tell.
            if (!made.Error() && self) self->_tableMade = true;
        });
    }
    const Task<int> insert = _connection->InsertAsync(LogModel{.EventName = event.eventName, .LogDate = TimeOf(event)});
    // A full disk is no fault of the program's, so it is told as an error and not left to surface as an exception.
    insert.OnCompleted([insert] {
        if (insert.IsFaulted()) vialto::Log::Error("An event was not logged: " + MessageOf(insert.Error()));
    });
}

void BuiltInLogService::OnSetUserProperty(const PropertyInfo& property) {
    if (property.key.empty()) return;
    if (property.value.value_or("").empty()) {
        _propertyArchive->DeleteKey(property.key);
    } else {
        WriteReplacing(*_propertyArchive, property.key, *property.value);
    }
}

Task<> BuiltInLogService::WaitForCompletion() {
    co_await InitOutcome();
}

Task<IStatisticsProvider::EventCounts> BuiltInLogService::QueryEventsCount(std::vector<std::string> eventNames,
                                                                           std::int64_t beginTimestamp,
                                                                           std::int64_t endTimestamp) {
    EventCounts counts;
    if (eventNames.empty()) co_return counts;
    if (!_connection) throw std::logic_error("The event log has not started.");

    const std::string sql = CountStatement(eventNames.size(), beginTimestamp, endTimestamp);
    MainModule().Logger()->Info(sql);
    const auto rows = co_await _connection->QueryAsync<CountItem>(sql, DbRow(eventNames.begin(), eventNames.end()));
    for (const std::string& name : eventNames) {
        const auto row = std::ranges::find(rows, name, &CountItem::EventName);
        counts.emplace_back(name, row == rows.end() ? 0 : row->Count);
    }
    co_return counts;
}

}  // namespace vialto::nimbra
