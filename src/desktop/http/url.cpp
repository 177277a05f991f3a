/*
 * Splits an address with curl's own URL parser and answers questions about the pieces.
 */
#include "desktop/http/url.hpp"

#include <curl/curl.h>

#include <memory>

#include "base/text.hpp"
#include "base/uri.hpp"
#include "platform/http.hpp"

namespace vialto::desktop {
namespace {

std::string PartOf(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    curl_url_get(url, part, &text, 0);
    // curl allocates the text, so curl has to free it. A part that the address lacks leaves the
    // pointer null and gives an empty string.
    const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
    return text ? text : "";
}

}  // namespace

std::optional<Url> Url::Parse(const std::string& text) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parser(curl_url(), curl_url_cleanup);
    if (curl_url_set(parser.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
    Url url{
        .scheme = PartOf(parser.get(), CURLUPART_SCHEME),
        .host = ToLower(PartOf(parser.get(), CURLUPART_HOST)),
        .path = PartOf(parser.get(), CURLUPART_PATH),
        .query = PartOf(parser.get(), CURLUPART_QUERY),
    };
    // curl's parser also accepts other schemes it supports, such as ftp.
    if (url.scheme != "http" && url.scheme != "https") return std::nullopt;
    return url;
}

bool Url::IsPlaceholder() const {
    // The dot put before both sides keeps the match to whole labels: for a domain "x.test", the
    // hosts "x.test" and "a.x.test" fit, but "ax.test" doesn't.
    return ('.' + host).ends_with(std::string(".") + platform::kPlaceholderDomain);
}

std::optional<std::string> Url::Parameter(const std::string& name) const {
    for (const auto& [key, value] : ParseQuery(query)) {
        if (key == name) return value;
    }
    return std::nullopt;
}

}  // namespace vialto::desktop
