/*
 * Names the kind of network, shortens text and splits query strings into decoded pairs. Both
 * parsers cut the query first and decode the pieces afterwards, so an escaped "&" or "=" stays
 * inside its name or value.
 */
#include "framework/analysis/http_utils.hpp"

#include "base/encoding.hpp"
#include "base/text.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

std::vector<std::string> PiecesOf(std::string_view query) {
    return Split(query.starts_with('?') ? query.substr(1) : query, '&');
}

}  // namespace

std::string HttpUtils::GetNetworkByReachability() {
    switch (platform::Get<platform::IDevice>().NetworkReachability()) {
        case platform::Reachability::NotReachable:
            return "network-null";
        case platform::Reachability::CarrierData:
            return "Mobile";
        case platform::Reachability::LocalNetwork:
            return "WIFI";
    }
    return "network-unknown";
}

std::string HttpUtils::SubMaxLength(std::string_view text, std::size_t maxLength) {
    return std::string(TruncateUtf16(text, maxLength));
}

HttpUtils::NameValues HttpUtils::ParseQueryString(std::string_view query) {
    NameValues pairs;
    // Plus signs are replaced before decoding, so an escaped one survives: "a+b%2B" becomes "a
    // b+".
    for (const std::string& piece : PiecesOf(ReplaceAll(query, "+", " "))) {
        if (piece.empty()) continue;
        const std::size_t equals = piece.find('=');
        const std::string name = equals == std::string::npos ? "" : piece.substr(0, equals);
        // Without "=", `npos + 1` wraps to 0 and the whole piece is the value: "abc" gives an
        // empty name and "abc". "a=b=c" gives "a" and "b=c".
        pairs.emplace_back(PercentDecode(name), PercentDecode(piece.substr(equals + 1)));
    }
    return pairs;
}

HttpUtils::NameValues HttpUtils::ParseQueryImpl(std::string_view query) {
    NameValues pairs;
    for (const std::string& piece : PiecesOf(query)) {
        std::vector<std::string> parts = Split(piece, '=');
        if (parts.size() > 2) continue;
        // Gives a piece without "=" its empty value, so that `parts[1]` exists.
        parts.resize(2);
        pairs.emplace_back(PercentDecode(parts[0]), PercentDecode(parts[1]));
    }
    return pairs;
}

}  // namespace vialto::nimbra
