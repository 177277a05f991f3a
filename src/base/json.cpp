#include "base/json.hpp"

#include <vector>

template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace vialto {
namespace {

// Kept as each reader has always counted: a JSON text may nest one level deeper than a binary value.
constexpr int kDeepestJson = 101;
constexpr int kDeepestCbor = 100;

/// Builds a value as the library's own parse does, through its public reading interface, and refuses depth at the
/// door: copying, comparing and writing a value all recurse, and the library's binary reader recurses once a level, so
/// a damaged file of millions of levels would run the stack out. The library's parse with a callback would refuse depth
/// too, but each time a value inside a list or an object ends it searches that container for a dropped element, so
/// that a long list of objects cost time quadratic in its length.
class DepthLimitedBuilder final : public nlohmann::json_sax<Json> {
public:
    /// Takes lists and objects `deepest` levels deep at the most, and throws `JsonError(refusal)` at a deeper one.
    DepthLimitedBuilder(Json& root, int deepest, const char* refusal)
        : _root(root), _deepest(deepest), _refusal(refusal) {}

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(std::move(value)); }

    bool start_object(std::size_t /*size*/) override { return Enter(Json::value_t::object); }
    bool start_array(std::size_t /*size*/) override { return Enter(Json::value_t::array); }
    bool end_object() override { return Leave(); }
    bool end_array() override { return Leave(); }

    bool key(string_t& name) override {
        // The last of two equal keys wins, as in the library's own parse.
        _member = &_open.back()->get_ref<Json::object_t&>()[name];
        return true;
    }

    /// Throws the library's error as the type it was raised as, which callers may tell apart.
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const Json::exception& error) override {
        if (const auto* parse = dynamic_cast<const Json::parse_error*>(&error)) throw *parse;
        if (const auto* range = dynamic_cast<const Json::out_of_range*>(&error)) throw *range;
        throw error;
    }

private:
    /// Places `value` where the next one goes, and gives where it landed.
    template <class Value>
    Json* Place(Value&& value) {
        if (_open.empty()) {
            _root = Json(std::forward<Value>(value));
            return &_root;
        }
        Json& container = *_open.back();
        if (container.is_array()) {
            auto& elements = container.get_ref<Json::array_t&>();
            elements.emplace_back(std::forward<Value>(value));
            return &elements.back();
        }
        *_member = Json(std::forward<Value>(value));
        return _member;
    }

    template <class Value>
    bool Put(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }

    bool Enter(Json::value_t kind) {
        if (static_cast<int>(_open.size()) >= _deepest) throw JsonError(_refusal);
        // Elements are added to the innermost open container only, which stays where it is until it closes.
        _open.push_back(Place(kind));
        return true;
    }

    bool Leave() {
        _open.pop_back();
        return true;
    }

    Json& _root;
    int _deepest;
    const char* _refusal;
    std::vector<Json*> _open;
    Json* _member = nullptr;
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
