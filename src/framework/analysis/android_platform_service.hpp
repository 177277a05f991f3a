#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/subscription.hpp"
#include "base/task.hpp"

namespace vialto::nimbra {

/// What analytics asks the phone about the app and the device. Times are UTC milliseconds, and 0 or less when the
/// phone doesn't know. Main thread only.
class AndroidPlatformService {
public:
    /// Has the network watched from the first frame on.
    AndroidPlatformService();

    int GetVersionCode() const;
    /// The device's id, which is kept once there has been a real one.
    std::optional<std::string> GetClientId() const;
    Task<std::optional<std::string>> GetAdId() const;
    std::int64_t GetFirstInstallTime();
    std::int64_t GetLastUpdateTime();
    std::int64_t GetFirstUserTouchStamp() const;
    std::string GetNetwork() const;

private:
    void ReadInstallTimes();

    std::int64_t _firstInstallTime = 0;
    std::int64_t _lastUpdateTime = 0;
    Subscription _firstFrame;
};

struct PlatformApplication {
    static AndroidPlatformService& Application();
};

struct ApplicationExtension {
    static int GetAppVersionCode() { return PlatformApplication::Application().GetVersionCode(); }
    static std::optional<std::string> GetClientId() { return PlatformApplication::Application().GetClientId(); }
    /// The stored advertising id if it is a real one, else the phone's.
    static Task<std::optional<std::string>> GetAdIdAsync();
};

}  // namespace vialto::nimbra
