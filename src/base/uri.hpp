#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vialto {

/// Keys and values as people read them, without escapes, in order.
using QueryPairs = std::vector<std::pair<std::string, std::string>>;

/// "key=value&key=value", with both sides percent-encoded.
std::string BuildQuery(const QueryPairs& pairs);

/// The reverse of `BuildQuery`. A "+" is a blank, and a key without "=" has an empty value.
QueryPairs ParseQuery(std::string_view query);

/// An absolute address: scheme://authority/path?query#fragment.
struct Uri {
    /// Nothing unless `text` begins with a scheme.
    static std::optional<Uri> Parse(std::string_view text);

    /// The decoded value of the first pair with this key.
    std::optional<std::string> QueryValue(std::string_view key) const;

    std::string scheme;     ///< Lower case.
    std::string authority;  ///< Lower case; the host and its port.
    std::string path;       ///< As written; "/" if an authority has none.
    std::string query;      ///< As written, without the "?".
};

}  // namespace vialto
