#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

// Lenient reading of the free-form JSON that the native side sends.

namespace vialto::admux {

/// Nothing if `text` is malformed or anything but an object.
std::optional<Json> TryParseJsonObject(std::string_view text);

/// The content of a string, nothing for null, and the JSON text of any other value.
std::string JsonValueText(const Json& value);

/// `JsonValueText` of a member; empty if there is no such member.
std::string JsonMemberText(const Json& object, const std::string& key);

}  // namespace vialto::admux
