/*
 * Runs SQL on one owned SQLite connection and turns failed result codes into exceptions. Queries
 * take one path that prepares, binds, steps and collects rows; change counts, transactions and the
 * damage test build on it. Damage has an exception type of its own, so the test can return it as
 * text while other errors still reach the caller.
 */
#include "framework/archive/sqlite_database.hpp"

#include <sqlite3.h>

#include "framework/archive/db_connection.hpp"

namespace vialto::nimbra {
namespace {

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
constexpr int kBusyTimeoutMs = 1000;

struct DamagedFile final : DbError {
    using DbError::DbError;
};

int Bind(sqlite3_stmt* statement, int index, const DbValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return sqlite3_bind_int64(statement, index, *integer);
    if (const auto* real = std::get_if<double>(&value)) return sqlite3_bind_double(statement, index, *real);
    if (const auto* text = std::get_if<std::string>(&value)) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the arguments must
        // outlive the statement: `Query` finalizes it before it returns.
        return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return sqlite3_bind_null(statement, index);
}

DbValue ReadCell(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL:
            return nullptr;
        case SQLITE_INTEGER:
            return std::int64_t{sqlite3_column_int64(statement, column)};
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        // Text and blobs both become strings, sized by byte count so that embedded zeros survive.
        // A zero-length blob comes back as a null pointer.
        default:
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            return bytes ? std::string(bytes, sqlite3_column_bytes(statement, column)) : std::string();
    }
}

}  // namespace

SqliteDatabase::SqliteDatabase(const Path& file) : _handle(nullptr, &sqlite3_close) {
    sqlite3* handle = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &handle, kOpenFlags, nullptr);
    // Taken over before the check: a failed open can still give a handle, which must be closed and
    // holds the error message.
    _handle.reset(handle);
    Check(code);
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
}

std::optional<std::string> SqliteDatabase::FindDamage() {
    try {
        const std::string verdict = db::AsText(Query("PRAGMA quick_check(1)").rows.at(0).front());
        if (verdict == "ok") return std::nullopt;
        return sqlite3_errstr(SQLITE_CORRUPT);
    } catch (const DamagedFile& error) {
        return error.what();
    }
}

DbResult SqliteDatabase::Query(const std::string& sql, const DbRow& args) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(_handle.get(), sql.c_str(), -1, &statement, nullptr));
    if (!statement) throw DbError("The statement is empty.");
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, &sqlite3_finalize);
    int index = 0;
    // SQLite numbers parameters from 1, hence the increment before use.
    for (const DbValue& argument : args) Check(Bind(statement, ++index, argument));

    DbResult result;
    const int columns = sqlite3_column_count(statement);
    for (int column = 0; column < columns; ++column)
        result.columns.emplace_back(sqlite3_column_name(statement, column));
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        DbRow& row = result.rows.emplace_back();
        for (int column = 0; column < columns; ++column) row.push_back(ReadCell(statement, column));
    }
    Check(code);
    return result;
}

int SqliteDatabase::Execute(const std::string& sql, const DbRow& args) {
    // The counter runs for the connection's whole life, so the difference counts this statement: 5
    // before and 8 after gives 3.
    const int before = sqlite3_total_changes(_handle.get());
    Query(sql, args);
    return sqlite3_total_changes(_handle.get()) - before;
}

void SqliteDatabase::InTransaction(const std::function<void()>& work) {
    // Outside the `try`, so that a BEGIN refused inside an open transaction doesn't roll that one
    // back. A failed COMMIT does roll back.
    Query("BEGIN");
    try {
        work();
        Query("COMMIT");
    } catch (...) {
        // Some errors have rolled back already, so this one's own outcome tells nothing.
        sqlite3_exec(_handle.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteDatabase::Check(int code) const {
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) throw DamagedFile(sqlite3_errmsg(_handle.get()));
    if (code != SQLITE_OK && code != SQLITE_DONE) throw DbError(sqlite3_errmsg(_handle.get()));
}

}  // namespace vialto::nimbra
