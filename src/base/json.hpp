#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vialto {

/// Free-form JSON whose objects keep the order of their keys.
using Json = nlohmann::ordered_json;

/// A small map that keeps insertion order, for what is stored or sent. Inserting invalidates references.
template <class Key, class Value>
using OrderedMap = nlohmann::ordered_map<Key, Value>;

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws `JsonError` if `text` is malformed or nested deeper than any honest document.
Json ParseJson(std::string_view text);

/// Reads a CBOR value, refusing nesting deeper than any honest one with `JsonError`. Throws the library's own error for
/// bytes that are no such value.
Json ReadCbor(std::string_view bytes);

/// Compact, or indented by `indent` blanks. Bytes that aren't UTF-8 are replaced rather than thrown at.
std::string DumpJson(const Json& json, int indent = -1);

}  // namespace vialto

// Compiled once, in json.cpp.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
