/*
 * Opens the fill database and runs inserts and queries on it. `InitAsync` creates the table and
 * then completes `_opened` with success or failure; each operation awaits that result before it
 * touches the connection. Operations may therefore be started before `InitAsync`, but they stay
 * pending until it has run. The state has no lock and relies on main-thread use.
 */
#include "mediation/storage/database_handler.hpp"

#include "base/log.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/analytics/analysis_module.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/util/extensions.hpp"

namespace vialto::admux {
namespace {

constexpr char kDatabaseName[] = "lib_ad_mediation_v2.db";
constexpr int kNoStore = -1;

}  // namespace

DatabaseHandler& DatabaseHandler::GetInstance() {
    nimbra::MainThreadSyncContext::CheckMainThreadContext();
    static Immortal<DatabaseHandler> instance;
    return *instance;
}

DatabaseHandler::DatabaseHandler() : _db(Mediation::PersistentDataPath() / kDatabaseName) {}

Task<> DatabaseHandler::InitAsync() {
    // The flag is set before the first await, so a second call made meanwhile returns at once,
    // perhaps before the table exists. Await an operation, not this call, to be sure of that.
    if (std::exchange(_initCalled, true)) co_return;
    bool opened = false;
    try {
        co_await _db.CreateTableAsync<AdFillRecord>();
        opened = true;
    } catch (...) {
        // Catches everything, because an exception that escaped here would leave `_opened`
        // incomplete.
        const std::string error = Extensions::ToAnalysisEventValue(MessageOf(std::current_exception()));
        if (!error.empty()) AnalysisModule::SendEvent("zar_err", {{"err", error}});
    }
    // Must be reached on success and failure alike, or all waiting operations would hang. The flag
    // above ensures that it is set only once.
    _opened.SetResult(opened);
}

Task<int> DatabaseHandler::InsertAsync(AdFillRecord record) {
    if (!co_await _opened.GetTask()) co_return kNoStore;
    co_return co_await _db.InsertAsync(record);
}

Task<int> DatabaseHandler::InsertAsync(std::vector<AdFillRecord> records) {
    if (!co_await _opened.GetTask()) co_return kNoStore;
    co_return co_await _db.InsertAllAsync(records);
}

Task<double> DatabaseHandler::FindHighestValueAdFillRecordFromRecentNAsync(AdFormat adFormat, int n) {
    // `QueryAsync` waits as well, but gives an empty list on failure, which would read as 0. This
    // check keeps -1 apart from "no fills".
    if (!co_await _opened.GetTask()) co_return kNoStore;
    // The inner query picks the newest rows by their rising id, the outer one sorts just those by
    // value. With values 1, 3, 2, 9 from newest to oldest and `n` = 3, the result is 3, not 9.
    const std::vector<AdFillRecord> records = co_await QueryAsync<AdFillRecord>(
        "SELECT * FROM (SELECT * FROM AdFillRecord WHERE style = ? ORDER BY Id DESC LIMIT ?) ORDER BY value DESC",
        {static_cast<int64_t>(adFormat), int64_t{n}});
    co_return records.empty() ? 0 : records.front().value;
}

Task<std::vector<AdFillRecord>> DatabaseHandler::QueryLatestNFillRecordWithPlatformDescAsync(AdFormat adFormat, int n,
                                                                                             Platform platform) {
    // Not a coroutine itself: it passes on the task of `QueryAsync`, including the wait and the
    // empty list on failure.
    return QueryAsync<AdFillRecord>(
        "SELECT * FROM (SELECT * FROM AdFillRecord WHERE style = ? AND platform = ? ORDER BY Id DESC LIMIT ?) "
        "ORDER BY value DESC",
        {static_cast<int64_t>(adFormat), static_cast<int64_t>(platform), int64_t{n}});
}

}  // namespace vialto::admux
