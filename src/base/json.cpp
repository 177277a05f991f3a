#include "base/json.hpp"

template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace vialto {
namespace {

// Kept as each reader has always counted: a JSON text may nest one level deeper than a binary value.
constexpr int kDeepestJson = 101;
constexpr int kDeepestCbor = 100;

/// Builds a value as the library's own parse does, and refuses depth at the door: copying, comparing and writing a
/// value all recurse, and the library's reader recurses once a level, so a damaged file of millions of levels would
/// run the stack out. The library's parse with a callback would refuse depth too, but each time a value inside a list
/// or an object ends it searches that container for a dropped element, so that a long list of objects cost time
/// quadratic in its length.
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    /// Takes lists and objects `deepest` levels deep at the most, and throws `JsonError(refusal)` at a deeper one.
    DepthLimitedBuilder(Json& value, int deepest, const char* refusal)
        : json_sax_dom_parser(value), _deepest(deepest), _refusal(refusal) {}

    bool start_object(std::size_t size) { return Enter() && json_sax_dom_parser::start_object(size); }
    bool start_array(std::size_t size) { return Enter() && json_sax_dom_parser::start_array(size); }
    bool end_object() {
        --_depth;
        return json_sax_dom_parser::end_object();
    }
    bool end_array() {
        --_depth;
        return json_sax_dom_parser::end_array();
    }

private:
    bool Enter() {
        if (++_depth > _deepest) throw JsonError(_refusal);
        return true;
    }

    int _deepest;
    const char* _refusal;
    int _depth = 0;
};

}  // namespace

Json ParseJson(std::string_view text) {
    Json value;
    try {
        DepthLimitedBuilder builder(value, kDeepestJson, "The JSON text is nested too deeply.");
        Json::sax_parse(text, &builder);
    } catch (const Json::exception& error) {
        const std::string_view message = error.what();
        throw JsonError(std::string(message.substr(message.find(' ') + 1)));  // Without the library's error id.
    }
    return value;
}

Json ReadCbor(std::string_view bytes) {
    Json value;
    DepthLimitedBuilder builder(value, kDeepestCbor, "The binary value is nested too deeply.");
    Json::sax_parse(bytes.begin(), bytes.end(), &builder, Json::input_format_t::cbor);
    return value;
}

std::string DumpJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vialto
