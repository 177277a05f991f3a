/*
 * Parses a journal that holds one JSON value per line, filters it by service and call, and picks
 * out single fields.
 */
#include "support/journal_reader.hpp"

#include <fstream>

namespace vialto::test {

std::vector<Json> ReadJournal(const Path& file, std::string_view service, std::string_view call) {
    std::vector<Json> lines;
    std::ifstream stream(file);
    for (std::string text; std::getline(stream, text);) {
        Json line = ParseJson(text);
        const auto is = [&](const char* field, std::string_view wanted) {
            // An empty filter passes without looking at the field, so a line needs only the fields
            // that are asked about.
            return wanted.empty() || line.at(field).get<std::string>() == wanted;
        };
        if (is("service", service) && is("call", call)) lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> FieldOf(const std::vector<Json>& lines, const std::string& field) {
    std::vector<std::string> values;
    values.reserve(lines.size());
    // A line without the field gives an empty text, so value and line keep the same index.
    for (const Json& line : lines) values.push_back(line.value(field, ""));
    return values;
}

}  // namespace vialto::test
