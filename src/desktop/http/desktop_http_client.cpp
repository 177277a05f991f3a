/*
 * Takes a request from its address, through the journal and a simulated network, to an answer.
 * `SendAsync` parses the address, records the call and hands over to `Exchange`, which first plays
 * out the device's conduct (offline, silent, slow, failing) whatever the host. What gets past that
 * is answered by a backend route or goes to `SendForReal`, which runs `Transfer` on a worker
 * thread. Transfers share the `_quitting` flag, which the phone's quit event sets to break them
 * off.
 */
#include "desktop/http/desktop_http_client.hpp"

#include <fmt/format.h>

#include "base/task_tools.hpp"
#include "base/text.hpp"
#include "base/workers.hpp"
#include "desktop/http/transfer.hpp"

namespace vialto::desktop {
namespace {

using platform::HttpError;
using platform::HttpRequest;
using platform::HttpResponse;

constexpr Seconds kLatency = 50ms;
constexpr int kNotFound = 404;

// The exact name "key" is tested here because `IsSecret` knows only compounds such as "appkey". In
// "key=abc&page=2" the first value is masked and the second kept; a piece without "=" passes
// unchanged.
std::string MaskedQuery(const Url& url) {
    std::vector<std::string> pairs = Split(url.query, '&');
    for (std::string& pair : pairs) {
        const std::string name = pair.substr(0, pair.find('='));
        if (name != pair && (name == "key" || Journal::IsSecret(name))) {
            pair = fmt::format("{}={}", name, Mask(pair.substr(name.size() + 1)));
        }
    }
    return Join(pairs, "&");
}

Json Describe(const HttpRequest& request, const Url& url) {
    Json fields = {{"method", request.method == platform::HttpMethod::Get ? "GET" : "POST"},
                   {"host", url.host},
                   {"path", url.path},
                   {"query", MaskedQuery(url)}};
    if (request.body.empty()) return fields;
    try {
        // Parsed rather than kept as text, so that the journal can find and mask secret names at
        // any depth.
        fields["body"] = ParseJson(request.body);
    } catch (const JsonError&) {
        // Secrets can't be told from the rest of it.
        fields["body_bytes"] = request.body.size();
    }
    return fields;
}

std::string Redirected(const Url& url, std::string origin) {
    if (origin.ends_with('/')) origin.pop_back();
    if (!Contains(origin, "://")) origin = "https://" + origin;
    return origin + url.path + (url.query.empty() ? "" : "?") + url.query;
}

}  // namespace

DesktopHttpClient::DesktopHttpClient(Phone& phone) : StandIn(phone, "http") {
    phone.lifeCycle.OnQuitEvent.Subscribe(*this, [this] { *_quitting = true; });
}

Task<HttpResponse> DesktopHttpClient::SendAsync(HttpRequest request) {
    const std::optional<Url> url = Url::Parse(request.url);
    if (!url) {
        co_await YieldToMainQueue();
        co_return HttpResponse{.error = HttpError::InvalidAddress, .errorText = "Not a web address"};
    }
    // Recorded before the request is moved away, and before `Exchange` may change its address, so
    // the journal names the host that was asked for.
    Record(CallName(request.method, *url), Describe(request, *url));
    HttpResponse response = co_await Exchange(std::move(request), *url);
    if (response.Answered() && !response.Succeeded()) response.errorText = fmt::format("HTTP {}", response.status);
    co_return response;
}

Task<HttpResponse> DesktopHttpClient::Exchange(HttpRequest request, Url url) {
    const Conduct conduct = ConductOf(CallName(request.method, url), kLatency);
    co_await YieldToMainQueue();
    if (!ThePhone().IsOnline()) {
        co_return HttpResponse{.error = HttpError::Connect, .errorText = "Network is unreachable"};
    }
    // A delay at or beyond the timeout can't end in an answer: with 10 s against a timeout of 5 s,
    // the caller waits 5 s and gets the timeout.
    if (conduct.mode == Conduct::Mode::Silent || conduct.delay >= request.timeout) {
        co_await Sleep(request.timeout);
        co_return HttpResponse{.error = HttpError::Timeout, .errorText = "Timeout was reached"};
    }
    co_await Sleep(conduct.delay);
    if (conduct.mode == Conduct::Mode::Failing) {
        co_return HttpResponse{.error = HttpError::Connect, .errorText = "No connection could be made"};
    }

    if (url.IsPlaceholder()) {
        const auto origin = Setting<std::string>("host");
        if (origin.empty()) {
            // A path without a route is an answer with status 404, not a connection error.
            const Backend::Route* route = ThePhone().backend.Find(request.method, url);
            co_return route ? route->answer(url, request.body) : HttpResponse{.status = kNotFound};
        }
        request.url = Redirected(url, origin);
    }
    co_return co_await SendForReal(std::move(request));
}

Task<HttpResponse> DesktopHttpClient::SendForReal(HttpRequest request) {
    // A thread of its own, so that a slow server holds up neither the pool nor another request.
    SerialQueue thread("Http");
    co_return co_await FromCallback<HttpResponse>([&](TaskSource<HttpResponse> done) {
        // The job holds copies, the shared pointer to the flag included, so the flag lives as long
        // as the transfer that polls it.
        thread.Run([done, request, caFile = Setting<std::string>("ca_file"), quitting = _quitting] {
            done.SetResult(Transfer(request, caFile, *quitting));
        });
    });
}

// Real hosts and placeholder paths without a route share the name "request", both in the journal
// and when their conduct is looked up.
std::string DesktopHttpClient::CallName(platform::HttpMethod method, const Url& url) const {
    const Backend::Route* route = url.IsPlaceholder() ? ThePhone().backend.Find(method, url) : nullptr;
    return route ? route->name : "request";
}

}  // namespace vialto::desktop
