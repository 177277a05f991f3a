#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "framework/remoteconfig/remote_config.hpp"

namespace vialto::nimbra {

/// The experiments' view of remote configuration: Firebase, or the debug source if their settings say so.
class RemoteClient {
public:
    enum class RemoteDataState { Idle, Fetching, Success, Failed };

    static RemoteDataState State();
    /// True if the remote configuration package is there and initialized.
    static bool IsReady();
    /// Throws if the package or its source is missing.
    static ConfigValue GetRemoteValue(std::string_view key);

    /// Watches the first fetch, and completes when that has ended or the limit has passed: at once for 0, and without
    /// a limit for a negative one. Never fails.
    static Task<FetchResult> WaitRemoteFetchTask(int64_t maxTimeoutInMs);

    /// Calls `handler` once if the watched fetch succeeds; inside the call if it already has.
    static Subscription OnRemoteFetchSuccessEvent(std::function<void()> handler);
};

}  // namespace vialto::nimbra
