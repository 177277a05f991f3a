/*
 * Scans the routes backwards, so that a later one overrides an earlier one that also fits.
 */
#include "desktop/http/backend.hpp"

#include <algorithm>

namespace vialto::desktop {

const Backend::Route* Backend::Find(platform::HttpMethod method, const Url& url) const {
    const auto found = std::find_if(_routes.rbegin(), _routes.rend(), [&](const Route& route) {
        // A route at "/v1/" takes "/v1/a" but not "/v1"; a route at "/v1" takes just that path.
        const bool fits = route.path.ends_with('/') ? url.path.starts_with(route.path) : url.path == route.path;
        return fits && route.method == method;
    });
    return found == _routes.rend() ? nullptr : &*found;
}

}  // namespace vialto::desktop
