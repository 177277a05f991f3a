#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/files.hpp"
#include "base/task.hpp"
#include "framework/archive/db_mapping.hpp"

namespace vialto::nimbra {

class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class CreateTableResult { Created, Migrated };

/// An SQLite database seen as tables of records; "db_mapping.hpp" tells how to declare one.
///
/// Call it on the main thread. Statements run on another, in the order they were issued, and their tasks end on the
/// main thread; an error fails the task with `DbError`. A task doesn't need the connection to stay alive.
class IAsyncDBConnection {
public:
    /// A query over a whole table. The connection must outlive it.
    template <class T>
    class IAsyncTableQuery {
    public:
        explicit IAsyncTableQuery(IAsyncDBConnection& connection) : _connection(&connection) {}
        Task<std::vector<T>> ToArrayAsync() const {
            return _connection->QueryAsync<T>(OnTable("SELECT * FROM", T::kTable));
        }

    private:
        IAsyncDBConnection* _connection;
    };

    virtual ~IAsyncDBConnection() = default;

    /// Creates the table, or adds the columns that it lacks.
    template <class T>
    Task<CreateTableResult> CreateTableAsync() {
        return CreateTable(db::SchemaOf<T>());
    }

    // These give the number of rows changed.

    template <class T>
    Task<int> InsertAsync(const T& record) {
        return Insert(db::SchemaOf<T>(), db::ToRows<T>({record}), InsertMode::Plain);
    }

    template <class T>
    Task<int> InsertOrReplaceAsync(const T& record) {
        return Insert(db::SchemaOf<T>(), db::ToRows<T>({record}), InsertMode::OrReplace);
    }

    template <class T>
    Task<int> InsertAllAsync(const std::vector<T>& records, bool runInTransaction = true) {
        return Insert(db::SchemaOf<T>(), db::ToRows(records),
                      runInTransaction ? InsertMode::AllOrNone : InsertMode::Plain);
    }

    template <class T>
    Task<int> DeleteAllAsync() {
        return ExecuteAsync(OnTable("DELETE FROM", T::kTable));
    }

    /// `args` are bound to the statement's "?" in order.
    virtual Task<int> ExecuteAsync(std::string query, DbRow args = {}) = 0;

    /// One record a row, its fields taken from the columns of their names.
    template <class T>
    Task<std::vector<T>> QueryAsync(std::string query, DbRow args = {}) {
        co_return db::ToRecords<T>(co_await Query(std::move(query), std::move(args)));
    }

    /// The first column of every row.
    template <class T>
    Task<std::vector<T>> QueryScalarsAsync(std::string query, DbRow args = {}) {
        const DbResult result = co_await Query(std::move(query), std::move(args));
        std::vector<T> values;
        values.reserve(result.rows.size());
        for (const DbRow& row : result.rows) values.push_back(db::FromCell<T>(row.front()));
        co_return values;
    }

    template <class T>
    IAsyncTableQuery<T> TableAsync() {
        return IAsyncTableQuery<T>(*this);
    }

protected:
    enum class InsertMode { Plain, OrReplace, AllOrNone };

    virtual Task<CreateTableResult> CreateTable(DbSchema schema) = 0;
    virtual Task<int> Insert(DbSchema schema, std::vector<DbRow> rows, InsertMode mode) = 0;
    virtual Task<DbResult> Query(std::string query, DbRow args) = 0;

private:
    static std::string OnTable(std::string_view verb, const DbTable& table);
};

/// A connection to the database at any path, which is opened, or created, by the first operation. All connections to
/// one path share one handle, which stays open for the process. A file that is found damaged on opening is logged,
/// renamed to "*.damaged" and replaced by an empty database.
class AsyncDBConnection final : public IAsyncDBConnection {
public:
    explicit AsyncDBConnection(Path databasePath) : _path(std::move(databasePath)) {}

    /// Waits for the statements under way, closes the database and removes its files.
    static void DeleteDatabase(const Path& databasePath);

    Task<int> ExecuteAsync(std::string query, DbRow args = {}) override;

private:
    Task<CreateTableResult> CreateTable(DbSchema schema) override;
    Task<int> Insert(DbSchema schema, std::vector<DbRow> rows, InsertMode mode) override;
    Task<DbResult> Query(std::string query, DbRow args) override;

    Path _path;
};

}  // namespace vialto::nimbra
