#pragma once

#include <atomic>
#include <string>

#include "platform/http.hpp"

namespace vialto::desktop {

/// One real HTTP exchange. It blocks, so call it off the main thread; it gives up within a second of `cancelled`.
/// `caFile` names the certificates to trust; empty means the system's.
platform::HttpResponse Transfer(const platform::HttpRequest& request, const std::string& caFile,
                                const std::atomic<bool>& cancelled);

}  // namespace vialto::desktop
