#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vialto::platform {

/// What the phone tells analytics about the app and its user. A text that it doesn't know is empty; times are UTC
/// milliseconds, and 0 when unknown. Main thread only.
class IAppUsage {
public:
    virtual ~IAppUsage() = default;

    virtual int GetAppVersionCode() = 0;
    virtual std::string GetDeviceId() = 0;
    virtual std::string GetDeviceAdId() = 0;
    virtual std::int64_t GetFirstInstallTime() = 0;
    virtual std::int64_t GetLastUpdateTime() = 0;
    /// When Firebase first saw this user.
    virtual std::int64_t GetUserFirstTouchTimestamp() = 0;
};

class INetworkMonitor {
public:
    virtual ~INetworkMonitor() = default;

    /// From now on `observer` is called, on any thread, with a description of the network whenever that changes.
    virtual void Register(std::function<void(std::string networkDescription)> observer) = 0;
};

}  // namespace vialto::platform
