#pragma once

#include <functional>

#include "base/json.hpp"
#include "framework/archive/archive.hpp"

namespace vialto::nimbra {

/// Writes `value` to `file` in the built-in encoding `kind`. Null stands for no value.
void WriteEncoded(ArchiveKind kind, const Path& file, const Json& value);

/// Hands the value in `file`, if there is one, to `accept`, which returns as much of it as it understood. What is
/// malformed, or what `accept` throws at, is logged, and gives false.
bool ReadEncoded(ArchiveKind kind, const Path& file, const std::function<Json(const Json&)>& accept);

/// Whether `bytes` hold one whole value in the built-in encoding `kind`. Any bytes pass for `File`, whose value is
/// text, and for `Custom`, whose encoding only its archive knows.
bool DecodesWhole(ArchiveKind kind, std::string_view bytes);

}  // namespace vialto::nimbra
