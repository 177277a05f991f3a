#include "base/json.hpp"

template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace vialto {

Json ParseJson(std::string_view text) {
    // Copying, comparing and writing a value all recurse, so depth is refused at the door.
    constexpr int kDeepest = 100;
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kDeepest) throw JsonError("The JSON text is nested too deeply.");
        return true;
    };
    try {
        return Json::parse(text, limitDepth);
    } catch (const Json::exception& error) {
        const std::string_view message = error.what();
        throw JsonError(std::string(message.substr(message.find(' ') + 1)));  // Without the library's error id.
    }
}

std::string DumpJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vialto
