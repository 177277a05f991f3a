#include "base/json.hpp"

template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace vialto {
namespace {

/// Builds a value as the library's own parse does, and refuses depth at the door: copying, comparing and writing a
/// value all recurse. The library's parse with a callback would do as much, but each time a value inside a list or an
/// object ends it searches that container for a dropped element, so that a long list of objects cost time quadratic in
/// its length.
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    /// The depth, counted from 0, of the deepest list or object taken.
    static constexpr int kDeepest = 100;

    using json_sax_dom_parser::json_sax_dom_parser;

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
        if (_depth++ > kDeepest) throw JsonError("The JSON text is nested too deeply.");
        return true;
    }

    int _depth = 0;
};

}  // namespace

Json ParseJson(std::string_view text) {
    Json value;
    try {
        DepthLimitedBuilder builder(value);
        Json::sax_parse(text, &builder);
    } catch (const Json::exception& error) {
        const std::string_view message = error.what();
        throw JsonError(std::string(message.substr(message.find(' ') + 1)));  // Without the library's error id.
    }
    return value;
}

std::string DumpJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vialto
