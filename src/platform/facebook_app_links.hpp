#pragma once

#include <functional>
#include <string>

namespace vialto::platform {

/// The link of the ad that led to the install. Both texts are empty if there is none.
struct DeferredAppLink {
    std::string url;
    std::string targetUrl;
};

/// The links of the Facebook SDK, once that has started. Main thread only, the answer included.
class IFacebookAppLinks {
public:
    virtual ~IFacebookAppLinks() = default;

    virtual void FetchDeferredAppLink(std::function<void(const DeferredAppLink&)> answer) = 0;
};

}  // namespace vialto::platform
