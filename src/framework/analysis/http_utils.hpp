#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vialto::nimbra {

struct HttpUtils {
    /// In the order given. A name may be there more than once.
    using NameValues = std::vector<std::pair<std::string, std::string>>;

    /// "WIFI", "Mobile", "network-null" or "network-unknown".
    static std::string GetNetworkByReachability();

    /// The start of `text`, at most `maxLength` UTF-16 units long.
    static std::string SubMaxLength(std::string_view text, std::size_t maxLength);

    /// As a web form: "+" is a blank, a value runs from the first "=", and a piece without one is a nameless value.
    static NameValues ParseQueryString(std::string_view query);

    /// "+" stays, a piece without "=" is a name with an empty value, and one with several is skipped.
    static NameValues ParseQueryImpl(std::string_view query);
};

}  // namespace vialto::nimbra
