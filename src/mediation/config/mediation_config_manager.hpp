#pragma once

#include <optional>
#include <string>

#include "base/task.hpp"
#include "mediation/config/ad_config.hpp"

namespace vialto::admux {

/// The sources of the ad configuration: the backend, the cache of its last good answer, and the built-in default. Main
/// thread only; files are read and written in the background.
class MediationConfigManager {
public:
    /// Nothing if there is no usable cache. Never fails.
    static Task<std::optional<ResponseData>> GetCachedConfig();

    /// Fails if the resource is missing or damaged, or was made for another app.
    static Task<ResponseData> GetDefaultConfig(std::string appId);

    /// True if no fetch is under way and none has succeeded for 30 minutes.
    static bool ShouldRefresh();

    /// Fetches the configuration and caches it. A failure, or an answer without a configuration, which gives nothing,
    /// leaves the cache as it was and the next fetch due.
    static Task<std::optional<ResponseData>> RefreshControllerFromServer();
};

}  // namespace vialto::admux
