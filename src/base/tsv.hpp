// Tab-separated data files: a header line, then one record a line. Empty lines and lines that start with "#" are
// skipped.
#pragma once

#include <functional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "base/files.hpp"

namespace vialto {

/// Reads "<file>:<line>: <reason>".
class DataFileError : public std::runtime_error {
public:
    DataFileError(const Path& file, int line, std::string_view reason);
};

/// One record, valid during the call that receives it. Its cells are asked for by column name.
class TsvRow {
public:
    TsvRow(std::span<const std::string_view> columns, std::span<const std::string_view> cells)
        : _columns(columns), _cells(cells) {}

    std::string_view Text(std::string_view column) const;
    /// Rejects a cell that is not a whole number of at least `minimum`.
    int Int(std::string_view column, int minimum = 0) const;

    /// Ends the reading with an error that says what the cell should have held.
    [[noreturn]] void Reject(std::string_view column, std::string_view expected) const;

private:
    std::span<const std::string_view> _columns;
    std::span<const std::string_view> _cells;
};

/// Calls `readRow` for each record. Throws `FileError`, or `DataFileError` when the header is not `columns`, a record
/// has another number of cells, or `readRow` throws `std::invalid_argument`.
void ReadTsv(const Path& file, const std::vector<std::string_view>& columns,
             const std::function<void(const TsvRow&)>& readRow);

}  // namespace vialto
