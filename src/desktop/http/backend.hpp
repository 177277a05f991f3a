#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desktop/http/url.hpp"
#include "platform/http.hpp"

namespace vialto::desktop {

/// The servers under `platform::kPlaceholderDomain`, answered in-process. Main thread only.
class Backend {
public:
    struct Route {
        /// Its call name in the journal, and so "http.<name>" under "faults".
        std::string name;
        platform::HttpMethod method = platform::HttpMethod::Get;
        /// A path that ends in "/" also takes everything below it.
        std::string path;
        /// Gives the status and the body.
        std::function<platform::HttpResponse(const Url& url, const std::string& body)> answer;
    };

    void Add(Route route) { _routes.push_back(std::move(route)); }

    /// The route added last of those that fit, or null.
    const Route* Find(platform::HttpMethod method, const Url& url) const;

private:
    std::vector<Route> _routes;
};

}  // namespace vialto::desktop
