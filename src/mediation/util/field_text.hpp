#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace vialto::admux {

/// "name: value, name: value", the shape in which the library's records appear in its log.
std::string FieldText(std::initializer_list<std::pair<std::string_view, std::string>> fields);

}  // namespace vialto::admux
