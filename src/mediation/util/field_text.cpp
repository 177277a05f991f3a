/*
 * Joins the pairs in the order given, with a comma before each pair once the text has content.
 */
#include "mediation/util/field_text.hpp"

#include <fmt/format.h>

namespace vialto::admux {

std::string FieldText(std::initializer_list<std::pair<std::string_view, std::string>> fields) {
    std::string text;
    for (const auto& [name, value] : fields) text += fmt::format("{}{}: {}", text.empty() ? "" : ", ", name, value);
    return text;
}

}  // namespace vialto::admux
