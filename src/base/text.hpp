// Text is UTF-8. Nothing here depends on the locale, and case means ASCII case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vialto {

std::string_view Trim(std::string_view text);
bool IsBlank(std::string_view text);
bool Contains(std::string_view text, std::string_view part);
bool EqualsIgnoreCase(std::string_view left, std::string_view right);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Keeps empty pieces, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

// Each takes the whole text, with blanks around it and a sign allowed; anything else, or an overflow, gives nothing.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
/// Finite numbers only.
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

/// The length in UTF-16 units, which is what outside services count.
size_t Utf16Length(std::string_view text);
/// The longest start of `text` with at most `units` UTF-16 units. Never splits a character.
std::string_view TruncateUtf16(std::string_view text, size_t units);
/// Bytes that aren't UTF-8 become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);

/// What may be shown of a key or token: only whether there is one.
std::string Mask(std::string_view secret);

}  // namespace vialto
