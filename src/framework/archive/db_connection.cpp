/*
 * Runs SQL statements for all connections on one serial queue and hands the outcomes back as
 * tasks. Each operation moves its arguments into a job through `RunOn`; the job gets the handle
 * for its path from `Open`, does its work and settles the task with a result or an exception. The
 * handles are shared by path in `Databases`, and since only the queue's jobs use them, they need
 * no lock. The remaining helpers build the SQL text, with names quoted and values left to be
 * bound.
 */
#include "framework/archive/db_connection.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <type_traits>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/text.hpp"
#include "base/workers.hpp"
#include "framework/archive/sqlite_database.hpp"

namespace vialto::nimbra {
namespace {

constexpr const char* kFileSuffixes[] = {"-journal", "-wal", "-shm", ""};

struct Databases {
    SerialQueue queue{"SQLite-Thread"};
    std::map<Path, SqliteDatabase> open;  ///< Only the queue's jobs touch it.
    std::set<Path> unopenable;            ///< Those already reported; each statement tries again.
};

Databases& All() {
    static Immortal<Databases> databases;
    return *databases;
}

/// Fails with `DbError`, as every statement's task does, if a file can't be moved.
void SetAside(const Path& path) {
    // The main file goes last: journals left without it would be played into its successor.
    try {
        for (const char* suffix : kFileSuffixes) {
            const Path file = path.string() + suffix;
            // ".damaged" goes before the suffix, so "a.db-wal" becomes "a.db.damaged-wal" and
            // still matches its database, "a.db.damaged", by SQLite's naming.
            if (Files::Exists(file)) Files::System().Rename(file, path.string() + ".damaged" + suffix);
        }
    } catch (const FileError& error) {
        throw DbError(fmt::format("it is damaged, and can't be set aside: {}", error.what()));
    }
}

/// Damage is looked for here, and not when a statement meets it, so that callers make their tables in the new file.
SqliteDatabase& Open(const Path& path) {
    if (const auto found = All().open.find(path); found != All().open.end()) return found->second;
    try {
        // Made here, and not only as the archive is opened: a disk that took no folder then may take one now.
        try {
            Files::System().CreateFolders(path.parent_path());
        } catch (const FileError& error) {
            throw DbError(error.what());
        }
        // The handle used for the check is a temporary, gone by the end of this condition, so it
        // no longer exists when `SetAside` renames the files.
        if (const auto damage = SqliteDatabase(path).FindDamage()) {
            SetAside(path);
            Log::Error(
                fmt::format("Database {} was set aside and starts empty: {}", path.filename().string(), *damage));
        }
        return All().open.try_emplace(path, path).first->second;
    } catch (const DbError& error) {
        // `insert` tells whether the path is new to the set, so a failure that recurs with every
        // statement is logged once. It is still thrown each time, to fail that statement's task.
        if (All().unopenable.insert(path).second) {
            Log::Error(fmt::format("Database {} cannot be opened, so nothing is stored in it: {}",
                                   path.filename().string(), error.what()));
        }
        throw;
    }
}

template <class Work, class T = std::invoke_result_t<Work, SqliteDatabase&>>
Task<T> RunOn(const Path& path, Work work) {
    const TaskSource<T> source;
    // The job owns copies of the path and the work, since it may run after the caller and its
    // connection are gone. Opening happens inside the `try` as well, so a database that can't be
    // opened fails the task instead of throwing on the queue's thread.
    All().queue.Run([path, source, work = std::move(work)] {
        try {
            source.SetResult(work(Open(path)));
        } catch (...) {
            source.SetException(std::current_exception());
        }
    });
    return source.GetTask();
}

// A quote inside a name is doubled, as SQL asks: a"b becomes "a""b". Names need this because only
// values can be bound to a "?".
std::string Quoted(std::string_view name) {
    return fmt::format("\"{}\"", ReplaceAll(name, "\"", "\"\""));
}

std::string Declaration(const DbColumn& column, const DbTable& table) {
    std::string declaration = fmt::format("{} {}", Quoted(column.name), column.type);
    if (column.name == table.primaryKey) {
        declaration += table.autoIncrement ? " PRIMARY KEY AUTOINCREMENT NOT NULL" : " PRIMARY KEY NOT NULL";
    }
    return declaration;
}

CreateTableResult CreateOrMigrate(SqliteDatabase& database, const DbSchema& schema) {
    const std::string table = Quoted(schema.table.name);
    // A table that doesn't exist gives no rows here rather than an error, which makes every column
    // missing and leads to `CREATE TABLE` below.
    const auto existing =
        database.Query("SELECT name FROM pragma_table_info(?)", {std::string(schema.table.name)}).rows;

    std::vector<std::string> missing;
    for (const DbColumn& column : schema.columns) {
        // SQLite ignores the case of column names, so adding "ID" to a table that has "Id" would
        // fail as a duplicate.
        const auto isIt = [&](const DbRow& row) { return EqualsIgnoreCase(db::AsText(row.front()), column.name); };
        if (std::ranges::none_of(existing, isIt)) missing.push_back(Declaration(column, schema.table));
    }
    if (existing.empty()) {
        database.Execute(fmt::format("CREATE TABLE {} ({})", table, Join(missing, ", ")));
        return CreateTableResult::Created;
    }
    // Columns are only added: those the schema no longer has stay, and a changed type is not
    // applied. `Migrated` is given even if nothing was missing.
    for (const std::string& column : missing)
        database.Execute(fmt::format("ALTER TABLE {} ADD COLUMN {}", table, column));
    return CreateTableResult::Migrated;
}

std::string InsertStatement(const DbSchema& schema, bool replace) {
    std::vector<std::string> names;
    names.reserve(schema.columns.size());
    for (const DbColumn& column : schema.columns) names.push_back(Quoted(column.name));
    return fmt::format("INSERT {}INTO {} ({}) VALUES ({})", replace ? "OR REPLACE " : "", Quoted(schema.table.name),
                       Join(names, ","), Join(std::vector<std::string>(names.size(), "?"), ","));
}

/// A null key has the database number the row. Only a replacement keeps a number it already has.
void LeaveNumberingToDatabase(const DbSchema& schema, std::vector<DbRow>& rows, bool replace) {
    const auto key = std::ranges::find(schema.columns, schema.table.primaryKey, &DbColumn::name);
    if (!schema.table.autoIncrement || key == schema.columns.end()) return;
    for (DbRow& row : rows) {
        // The key's place among the columns is also its place in the row, so rows must hold their
        // values in the schema's order.
        DbValue& number = row[key - schema.columns.begin()];
        // With key 7, a plain insert gets a new number, while a replacement keeps 7 and overwrites
        // that row; a replacement with key 0 is numbered anew.
        if (!replace || db::AsInteger(number) == 0) number = nullptr;
    }
}

}  // namespace

std::string IAsyncDBConnection::OnTable(std::string_view verb, const DbTable& table) {
    return fmt::format("{} {}", verb, Quoted(table.name));
}

void AsyncDBConnection::DeleteDatabase(const Path& databasePath) {
    // Left open, the handle would go on writing to a file that no longer has a name.
    All().queue.Run([databasePath] { All().open.erase(databasePath); });
    // The erasing job comes after the statements issued earlier, so they finish on the old handle,
    // and the files are removed only once it has left the map. A later statement opens the path
    // afresh.
    All().queue.WaitIdle();
    for (const char* suffix : kFileSuffixes) Files::System().Remove(databasePath.string() + suffix);
}

Task<int> AsyncDBConnection::ExecuteAsync(std::string query, DbRow args) {
    return RunOn(_path, [query = std::move(query), args = std::move(args)](SqliteDatabase& database) {
        return database.Execute(query, args);
    });
}

Task<DbResult> AsyncDBConnection::Query(std::string query, DbRow args) {
    return RunOn(_path, [query = std::move(query), args = std::move(args)](SqliteDatabase& database) {
        return database.Query(query, args);
    });
}

Task<CreateTableResult> AsyncDBConnection::CreateTable(DbSchema schema) {
    return RunOn(_path,
                 [schema = std::move(schema)](SqliteDatabase& database) { return CreateOrMigrate(database, schema); });
}

Task<int> AsyncDBConnection::Insert(DbSchema schema, std::vector<DbRow> rows, InsertMode mode) {
    const bool replace = mode == InsertMode::OrReplace;
    // This must come before `rows` is moved into the job below.
    LeaveNumberingToDatabase(schema, rows, replace);
    return RunOn(_path,
                 [sql = InsertStatement(schema, replace), rows = std::move(rows), mode](SqliteDatabase& database) {
                     int inserted = 0;
                     const auto insertAll = [&] {
                         for (const DbRow& row : rows) inserted += database.Execute(sql, row);
                     };
                     // Outside a transaction SQLite commits each row by itself: if the third of
                     // five fails, the first two stay, the rest are not tried, and the task fails
                     // without giving a count.
                     mode == InsertMode::AllOrNone ? database.InTransaction(insertAll) : insertAll();
                     return inserted;
                 });
}

}  // namespace vialto::nimbra
