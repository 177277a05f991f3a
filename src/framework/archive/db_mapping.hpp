// How records become rows. A table's record has a field list, whose keys are the columns, and says the rest itself:
//
//     struct Fill {
//         static constexpr DbTable kTable{.name = "Fill", .primaryKey = "id", .autoIncrement = true};
//         static constexpr FieldName kFieldNames[] = {{"format", "style"}};  // optional; columns with other names
//         int64_t id = 0;
//         AdFormat format{};
//     };
//     BOOST_DESCRIBE_STRUCT(Fill, (), (id, format))
//
// A record that only receives the rows of a query needs no `kTable`. Fields are numbers, enumerations, text, moments
// and durations (both stored in ticks of 100 ns, moments since the start of year 1), and optionals of these.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/clock.hpp"
#include "base/record.hpp"

namespace vialto::nimbra {

/// A cell, or the argument for a "?".
using DbValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using DbRow = std::vector<DbValue>;

struct DbTable {
    std::string_view name;
    std::string_view primaryKey{};  ///< A column, or empty.
    bool autoIncrement = false;     ///< The database numbers the rows.
};

struct DbColumn {
    std::string name;
    std::string_view type;
};

struct DbSchema {
    DbTable table;
    std::vector<DbColumn> columns;
};

struct DbResult {
    /// The cell of `row` in the column of that name, in any case; null if there is no such column.
    const DbValue* Find(const DbRow& row, std::string_view column) const;

    std::vector<std::string> columns;
    std::vector<DbRow> rows;
};

namespace db {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
inline constexpr Ticks kTicksBefore1970{621'355'968'000'000'000};

// A cell as another type; null is zero or empty.
std::int64_t AsInteger(const DbValue& value);
double AsReal(const DbValue& value);
std::string AsText(const DbValue& value);

template <class T>
constexpr std::string_view ColumnType() {
    if constexpr (vialto::detail::kIsA<T, std::optional>) {
        return ColumnType<typename T::value_type>();
    } else if constexpr (std::is_floating_point_v<T>) {
        return "real";
    } else {
        return std::is_same_v<T, std::string> ? "text" : "integer";
    }
}

template <class T>
DbValue ToCell(const T& field) {
    if constexpr (vialto::detail::kIsA<T, std::optional>) {
        return field ? ToCell(*field) : nullptr;
    } else if constexpr (std::is_same_v<T, WallTime>) {
        return ToCell(field.time_since_epoch() + kTicksBefore1970);
    } else if constexpr (vialto::detail::kIsA<T, std::chrono::duration>) {
        return std::chrono::round<Ticks>(field).count();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<std::int64_t>(field);
    } else {
        return field;
    }
}

template <class T>
T FromCell(const DbValue& cell) {
    if constexpr (vialto::detail::kIsA<T, std::optional>) {
        return std::holds_alternative<std::nullptr_t>(cell) ? T() : FromCell<typename T::value_type>(cell);
    } else if constexpr (std::is_same_v<T, WallTime>) {
        return WallTime(std::chrono::floor<WallTime::duration>(Ticks(AsInteger(cell)) - kTicksBefore1970));
    } else if constexpr (vialto::detail::kIsA<T, std::chrono::duration>) {
        return std::chrono::duration_cast<T>(Ticks(AsInteger(cell)));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return AsText(cell);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(AsReal(cell));
    } else {
        return static_cast<T>(AsInteger(cell));
    }
}

template <class T>
DbSchema SchemaOf() {
    DbSchema schema{T::kTable, {}};
    const T sample{};
    ForEachField(sample, [&]<class Field>(std::string_view key, const Field&) {
        schema.columns.push_back({std::string(key), ColumnType<Field>()});
    });
    return schema;
}

template <class T>
std::vector<DbRow> ToRows(const std::vector<T>& records) {
    std::vector<DbRow> rows;
    for (const T& record : records) {
        DbRow& row = rows.emplace_back();
        ForEachField(record, [&](std::string_view, const auto& field) { row.push_back(ToCell(field)); });
    }
    return rows;
}

template <class T>
std::vector<T> ToRecords(const DbResult& result) {
    std::vector<T> records;
    for (const DbRow& row : result.rows) {
        ForEachField(records.emplace_back(), [&]<class Field>(std::string_view key, Field& field) {
            if (const DbValue* cell = result.Find(row, key)) field = FromCell<Field>(*cell);
        });
    }
    return records;
}

}  // namespace db
}  // namespace vialto::nimbra
