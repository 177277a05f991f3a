#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "base/task.hpp"

namespace vialto::platform {

/// The domain that the shipped settings name until real hosts are set. It is reserved and never resolves: requests to
/// it and to its subdomains are answered on the device.
inline constexpr char kPlaceholderDomain[] = "vialto.invalid";

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;  ///< http or https. Certificates are verified.
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    /// For the whole exchange.
    std::chrono::milliseconds timeout = std::chrono::seconds(100);
};

/// Why no answer arrived.
enum class HttpError {
    None,
    InvalidAddress,
    NameResolution,
    Connect,  ///< No network, or nobody listens.
    Timeout,
    Send,
    Receive,
    ConnectionClosed,
    Trust,          ///< The certificate was refused.
    SecureChannel,  ///< The TLS handshake failed.
    Protocol,
    Cancelled,
    Other,
};

struct HttpResponse {
    /// An answer arrived, whatever its status.
    bool Answered() const { return error == HttpError::None; }
    /// An answer arrived, with a status of 200 to 299.
    bool Succeeded() const { return Answered() && status / 100 == 2; }

    int status = 0;
    std::string body{};
    HttpError error = HttpError::None;
    /// Says what went wrong unless `Succeeded`; for an error status it is, say, "HTTP 404".
    std::string errorText{};
};

class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    /// Call on the main thread; the task ends there, never inside this call. Failures are results, not exceptions.
    virtual Task<HttpResponse> SendAsync(HttpRequest request) = 0;
};

}  // namespace vialto::platform
