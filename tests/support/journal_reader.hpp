#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/files.hpp"
#include "base/json.hpp"

namespace vialto::test {

/// The lines of a journal, in order: all of them, those of one service, or those of one of its calls.
std::vector<Json> ReadJournal(const Path& file, std::string_view service = {}, std::string_view call = {});

/// One text field of each line, such as the "name" of events.
std::vector<std::string> FieldOf(const std::vector<Json>& lines, const std::string& field);

}  // namespace vialto::test
