#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/files.hpp"
#include "framework/archive/db_mapping.hpp"

struct sqlite3;

namespace vialto::nimbra {

/// An open SQLite file, used by one thread at a time. Everything blocks, and throws `DbError`.
class SqliteDatabase {
public:
    explicit SqliteDatabase(const Path& file);

    /// Reads through the whole file, and tells what is damaged in it, if anything. Other trouble, such as a lock or a
    /// read error, is no damage and throws.
    std::optional<std::string> FindDamage();

    DbResult Query(const std::string& sql, const DbRow& args = {});

    /// The number of rows that the statement changed.
    int Execute(const std::string& sql, const DbRow& args = {});

    /// Undoes everything `work` did if it throws.
    void InTransaction(const std::function<void()>& work);

private:
    void Check(int code) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _handle;
};

}  // namespace vialto::nimbra
