#pragma once

#include <string>
#include <string_view>

#include "base/json.hpp"

namespace vialto::nimbra {

/// Writes `value` as a document with one element a member. Everything but plain text says what it is in a
/// `type` attribute, so the document can be read without knowing the record.
std::string WriteXml(const Json& value);

/// Reads what `WriteXml` wrote. Throws when the document is malformed.
Json ReadXml(std::string_view document);

/// Logs a warning for each attribute of `document` that means nothing and each element that `understood` lacks.
void ReportUnknownXml(std::string_view document, const Json& understood);

}  // namespace vialto::nimbra
