/*
 * Runs one blocking exchange on a curl handle of its own. `Transfer` sets the options and performs
 * the request; meanwhile curl calls back into `AppendToBody` with the bytes received and into
 * `StopIfCancelled` to ask whether to go on. Either callback can end the transfer by its return
 * value, and `ErrorOf` then turns curl's code into the platform's error.
 */
#include "desktop/http/transfer.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace vialto::desktop {
namespace {

using platform::HttpError;

constexpr long kMostRedirects = 8;
constexpr size_t kLargestBody = size_t{16} * 1024 * 1024;

using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// Codes without a case of their own become `Other`, among them the write error that an oversized
// body leads to.
HttpError ErrorOf(CURLcode code) {
    switch (code) {
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpError::InvalidAddress;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError::NameResolution;
        case CURLE_COULDNT_CONNECT:
            return HttpError::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_SEND_ERROR:
            return HttpError::Send;
        case CURLE_RECV_ERROR:
            return HttpError::Receive;
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return HttpError::ConnectionClosed;
        case CURLE_PEER_FAILED_VERIFICATION:
            return HttpError::Trust;
        case CURLE_SSL_CONNECT_ERROR:
            return HttpError::SecureChannel;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_HTTP2:
            return HttpError::Protocol;
        case CURLE_ABORTED_BY_CALLBACK:
            return HttpError::Cancelled;
        default:
            return HttpError::Other;
    }
}

// A return value other than the number of bytes offered makes curl stop with an error. A body of
// exactly 16 MiB still fits; the chunk that would take it one byte further is refused whole.
size_t AppendToBody(char* bytes, size_t size, size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + size * count > kLargestBody) return 0;
    body.append(bytes, size * count);
    return size * count;
}

// A non-zero result makes curl end with `CURLE_ABORTED_BY_CALLBACK`, which becomes `Cancelled`.
// curl calls this only while `CURLOPT_NOPROGRESS` is 0.
int StopIfCancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return *static_cast<const std::atomic<bool>*>(cancelled) ? 1 : 0;
}

HeaderList HeadersOf(const platform::HttpRequest& request) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers) {
        std::string line = fmt::format("{}: {}", name, value);
        // A line break in a value would start a header of its own.
        std::ranges::replace_if(line, [](char c) { return c == '\r' || c == '\n'; }, ' ');
        // curl copies the line, so the local string may go. The append returns the head of the
        // list, which the returned owner frees.
        list = curl_slist_append(list, line.c_str());
    }
    return {list, curl_slist_free_all};
}

}  // namespace

// A timeout of 0 ms is raised to 1, because curl takes 0 as no limit. An address that starts with
// "https:" follows redirects to https only; others may be sent on to http or https.
platform::HttpResponse Transfer(const platform::HttpRequest& request, const std::string& caFile,
                                const std::atomic<bool>& cancelled) {
    // A static local is initialised once even when several threads arrive together, so curl's
    // global set-up runs a single time.
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    // `curl_easy_setopt` is variadic and converts nothing: a numeric option has to arrive as a
    // `long`, or as a `curl_off_t` for the large ones. Hence the `1L` and the explicit types
    // below.
    const auto set = [&](CURLoption option, auto value) { curl_easy_setopt(curl.get(), option, value); };
    // curl keeps just the pointer to this list, so it must live until the transfer has ended.
    const HeaderList headers = HeadersOf(request);
    std::string body;

    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_HTTPHEADER, headers.get());
    set(CURLOPT_TIMEOUT_MS, std::max<long>(request.timeout.count(), 1));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMostRedirects);
    set(CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https:") ? "https" : "http,https");
    set(CURLOPT_WRITEFUNCTION, AppendToBody);
    set(CURLOPT_WRITEDATA, &body);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, StopIfCancelled);
    set(CURLOPT_XFERINFODATA, &cancelled);
    if (!caFile.empty()) set(CURLOPT_CAINFO, caFile.c_str());
    // The explicit size lets the body contain null bytes. curl doesn't copy the data, so `request`
    // must stay unchanged until the transfer is over.
    if (request.method == platform::HttpMethod::Post) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        set(CURLOPT_POSTFIELDS, request.body.data());
    }

    const CURLcode code = curl_easy_perform(curl.get());
    // A failed transfer drops the part of the body already received. An HTTP status such as 404 is
    // no failure to curl and is returned with its body.
    if (code != CURLE_OK) return {.error = ErrorOf(code), .errorText = curl_easy_strerror(code)};
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    return {.status = static_cast<int>(status), .body = std::move(body)};
}

}  // namespace vialto::desktop
