/*
 * Reads a whole tab-separated file, checks its header and passes each data row to a callback as a
 * `TsvRow`. The row's getters report a bad cell with `std::invalid_argument`, knowing nothing of
 * its place; `ReadTsv` turns that into a `DataFileError` with file and line. Cells are views into
 * the file's content, which is freed when `ReadTsv` returns, so a callback must copy the text it
 * keeps.
 */
#include "base/tsv.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

#include "base/text.hpp"

namespace vialto {
namespace {

/// Like `Split`, without copying: the level files are large and are read while the player waits.
std::vector<std::string_view> SplitViews(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.push_back(text.substr(0, end));
    }
    pieces.push_back(text);
    return pieces;
}

}  // namespace

DataFileError::DataFileError(const Path& file, int line, std::string_view reason)
    : std::runtime_error(fmt::format("{}:{}: {}", file.string(), line, reason)) {}

// An unknown column is the caller's mistake, not the file's: `std::out_of_range` passes through
// `ReadTsv` without a file or line.
std::string_view TsvRow::Text(std::string_view column) const {
    const auto found = std::ranges::find(_columns, column);
    if (found == _columns.end()) throw std::out_of_range(fmt::format("There is no column {}.", column));
    return _cells[found - _columns.begin()];
}

// With a minimum of 1, a "0" in column "count" fails as: count is "0", expected a whole number
// from 1.
int TsvRow::Int(std::string_view column, int minimum) const {
    const std::optional<int> value = ParseInt(Text(column));
    if (!value || *value < minimum) Reject(column, fmt::format("a whole number from {}", minimum));
    return *value;
}

void TsvRow::Reject(std::string_view column, std::string_view expected) const {
    throw std::invalid_argument(fmt::format("{} is \"{}\", expected {}", column, Text(column), expected));
}

void ReadTsv(const Path& file, const std::vector<std::string_view>& columns,
             const std::function<void(const TsvRow&)>& readRow) {
    const std::string content = Files::Read(file);
    const std::string headerFault = fmt::format("expected the header \"{}\"", fmt::join(columns, " "));
    bool isPastHeader = false;
    int lineNumber = 0;
    for (std::string_view line : SplitViews(content, '\n')) {
        // Counted before blank lines and comments are skipped, so that errors name the line as an
        // editor shows it.
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.starts_with('#')) continue;

        const std::vector<std::string_view> cells = SplitViews(line, '\t');
        // The first line that isn't skipped must be the header, with the same names in the same
        // order.
        if (!std::exchange(isPastHeader, true)) {
            if (cells != columns) throw DataFileError(file, lineNumber, headerFault);
            continue;
        }
        // `Text` uses a column's index for the cells too, so both lists must be equally long.
        if (cells.size() != columns.size()) {
            throw DataFileError(file, lineNumber, fmt::format("{} cells, expected {}", cells.size(), columns.size()));
        }
        try {
            readRow(TsvRow(columns, cells));
        } catch (const std::invalid_argument& fault) {
            throw DataFileError(file, lineNumber, fault.what());
        }
    }
    // Reached without a header when the file is empty or has only blank lines and comments.
    if (!isPastHeader) throw DataFileError(file, lineNumber, headerFault);
}

}  // namespace vialto
