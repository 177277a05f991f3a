#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/immortal.hpp"
#include "base/task.hpp"
#include "framework/archive/db_connection.hpp"
#include "mediation/storage/ad_fill_record.hpp"

namespace vialto::admux {

/// The store of fill records. Every operation first waits until `InitAsync` has been called and has ended. If that
/// failed, numbers are -1 and lists empty for the rest of the run; a later error fails the operation's task. Main
/// thread only.
class DatabaseHandler {
public:
    static DatabaseHandler& GetInstance();

    /// Creates the table if need be. Later calls do nothing.
    Task<> InitAsync();
    bool InitializeCompleted() const { return _opened.GetTask().IsCompleted(); }

    /// The number of rows inserted.
    Task<int> InsertAsync(AdFillRecord record);
    /// All or none.
    Task<int> InsertAsync(std::vector<AdFillRecord> records);

    /// The highest value among the format's newest `n` fills; 0 if there are none.
    Task<double> FindHighestValueAdFillRecordFromRecentNAsync(AdFormat adFormat, int n);
    /// The newest `n` fills of the format and network, highest value first.
    Task<std::vector<AdFillRecord>> QueryLatestNFillRecordWithPlatformDescAsync(AdFormat adFormat, int n,
                                                                                Platform platform);

    template <class T>
    Task<std::vector<T>> QueryAsync(std::string query, nimbra::DbRow args = {}) {
        if (!co_await _opened.GetTask()) co_return std::vector<T>();
        co_return co_await _db.QueryAsync<T>(std::move(query), std::move(args));
    }

private:
    friend class Immortal<DatabaseHandler>;

    DatabaseHandler();

    nimbra::AsyncDBConnection _db;
    bool _initCalled = false;
    /// Whether the table is there.
    TaskSource<bool> _opened;
};

}  // namespace vialto::admux
