#pragma once

#include <atomic>
#include <memory>

#include "desktop/stand_in.hpp"
#include "platform/http.hpp"

namespace vialto::desktop {

/// Answers the placeholder hosts from the phone's `Backend`, and speaks real HTTP to all others.
class DesktopHttpClient final : public platform::IHttpClient, public StandIn {
public:
    explicit DesktopHttpClient(Phone& phone);

    Task<platform::HttpResponse> SendAsync(platform::HttpRequest request) override;

private:
    Task<platform::HttpResponse> Exchange(platform::HttpRequest request, Url url);
    Task<platform::HttpResponse> SendForReal(platform::HttpRequest request);
    std::string CallName(platform::HttpMethod method, const Url& url) const;

    std::shared_ptr<std::atomic<bool>> _quitting = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace vialto::desktop
