/*
 * Takes addresses and query strings apart and puts queries together. Parsing works on a shrinking
 * view: `TakeUntil` cuts each part off the front and leaves the delimiter, which the caller then
 * tests or skips. `Uri::Parse` keeps path and query escaped; `ParseQuery` splits first and decodes
 * after, so an escaped "&" or "=" stays inside its key or value.
 */
#include "base/uri.hpp"

#include <algorithm>

#include "base/encoding.hpp"
#include "base/text.hpp"

namespace vialto {
namespace {

bool IsScheme(std::string_view lowerCase) {
    constexpr std::string_view kAllowed = "abcdefghijklmnopqrstuvwxyz0123456789+-.";
    // Digits and "+-." sort before 'a', so the test of the first character refuses them there.
    return !lowerCase.empty() && lowerCase.front() >= 'a' && lowerCase.find_first_not_of(kAllowed) == lowerCase.npos;
}

/// Takes everything before the first of `ends` off the front of `text`.
std::string_view TakeUntil(std::string_view& text, std::string_view ends) {
    const std::string_view taken = text.substr(0, text.find_first_of(ends));
    text.remove_prefix(taken.size());
    return taken;
}

std::string DecodeQueryText(std::string_view text) {
    // Blanks come first, so that "%2B" still decodes to a plus.
    return PercentDecode(ReplaceAll(text, "+", " "));
}

}  // namespace

std::string BuildQuery(const QueryPairs& pairs) {
    std::string query;
    for (const auto& [key, value] : pairs) {
        if (!query.empty()) query += '&';
        query += PercentEncode(key) + '=' + PercentEncode(value);
    }
    return query;
}

QueryPairs ParseQuery(std::string_view query) {
    QueryPairs pairs;
    for (const std::string& piece : Split(query, '&')) {
        if (piece.empty()) continue;
        std::string_view value = piece;
        const std::string_view key = TakeUntil(value, "=");
        // The value still starts with its "=" unless there was none; "a=b=c" gives "a" and "b=c".
        pairs.emplace_back(DecodeQueryText(key), DecodeQueryText(value.substr(value.empty() ? 0 : 1)));
    }
    return pairs;
}

std::optional<Uri> Uri::Parse(std::string_view text) {
    text = Trim(text);
    Uri uri;
    uri.scheme = ToLower(TakeUntil(text, ":"));
    // Text left empty means that no colon was found.
    if (text.empty() || !IsScheme(uri.scheme)) return std::nullopt;
    text.remove_prefix(1);

    const bool hasAuthority = text.starts_with("//");
    if (hasAuthority) {
        text.remove_prefix(2);
        uri.authority = ToLower(TakeUntil(text, "/?#"));
    }
    uri.path = TakeUntil(text, "?#");
    if (hasAuthority && uri.path.empty()) uri.path = "/";
    // A fragment is dropped: "?a=1#top" leaves "a=1".
    if (text.starts_with('?')) uri.query = TakeUntil(text, "#").substr(1);
    return uri;
}

std::optional<std::string> Uri::QueryValue(std::string_view key) const {
    QueryPairs pairs = ParseQuery(query);
    const auto found = std::ranges::find(pairs, key, &QueryPairs::value_type::first);
    if (found == pairs.end()) return std::nullopt;
    return std::move(found->second);
}

}  // namespace vialto
