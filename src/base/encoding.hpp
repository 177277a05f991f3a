#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vialto {

/// Escapes all but letters, digits and "-._~", so that the text is safe anywhere in an address.
std::string PercentEncode(std::string_view text);

/// Undoes `PercentEncode`. A malformed escape stays as it is, and so does "+".
std::string PercentDecode(std::string_view text);

std::string Base64Encode(std::string_view bytes);

/// Reads the standard and the address-safe alphabet, padded or not.
std::optional<std::string> Base64Decode(std::string_view text);

/// The MD5 digest in lower-case hex. For making keys, not for security.
std::string Md5Hex(std::string_view bytes);

/// The SHA-256 digest in lower-case hex: tells whether a file still holds the bytes that were written to it.
std::string Sha256Hex(std::string_view bytes);

}  // namespace vialto
