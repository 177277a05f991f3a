/*
 * Reads JSON of uncertain shape, turning a failed parse into an empty result instead of a
 * `JsonError`.
 */
#include "mediation/util/json_text.hpp"

namespace vialto::admux {

std::optional<Json> TryParseJsonObject(std::string_view text) {
    try {
        Json json = ParseJson(text);
        if (!json.is_object()) return std::nullopt;
        return std::optional<Json>(std::in_place, std::move(json));
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::string JsonValueText(const Json& value) {
    if (value.is_null()) return {};
    // A string is taken without its quotes, which dumping it would add.
    return value.is_string() ? value.get<std::string>() : DumpJson(value);
}

std::string JsonMemberText(const Json& object, const std::string& key) {
    const auto member = object.find(key);
    // A member that holds null reads the same as an absent one.
    return member == object.end() ? "" : JsonValueText(*member);
}

}  // namespace vialto::admux
