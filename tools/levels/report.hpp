#pragma once

#include <span>
#include <string>

#include "dealer.hpp"

namespace vialto::levels {

/// The head of a Markdown table whose first column is `title`.
std::string TableHead(std::string_view title);

/// One row of that table: the averages and the range of `levels`.
std::string TableRow(std::string_view name, std::span<const Level> levels);

/// An SVG chart with one bar a level.
std::string Chart(std::span<const Level> levels);

}  // namespace vialto::levels
