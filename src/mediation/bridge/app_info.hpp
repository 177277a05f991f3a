#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vialto::admux {

/// What the plug-in knows of the device and the app.
struct DeviceMirror {
    /// Reads the plug-in's device info. Whatever is missing or unreadable stays empty or 0.
    static DeviceMirror Parse(std::string_view json);

    std::string deviceBrand;
    std::string deviceModel;
    std::string deviceVName;  ///< The system's version.
    int deviceVCode = 0;
    std::string deviceId;
    std::string adId;
    int appVCode = 0;
    int64_t appFirstInstallTime = 0;
    int64_t appLastUpdateTime = 0;
};

/// The facts that the library sends with its requests and reports, read once. Main thread only.
class AppInfo {
public:
    static const std::string& GetDeviceVersionName() { return Mirror().deviceVName; }
    static int GetDeviceVersionCode() { return Mirror().deviceVCode; }
    static const std::string& GetDeviceBrand() { return Mirror().deviceBrand; }
    static const std::string& GetDeviceModel() { return Mirror().deviceModel; }
    static const std::string& GetDeviceId() { return Mirror().deviceId; }
    static const std::string& GetAdID() { return Mirror().adId; }
    static int GetAppVersionCode() { return Mirror().appVCode; }
    static int64_t GetAppFirstInstallTime() { return Mirror().appFirstInstallTime; }
    static int64_t GetAppLastUpdateTime() { return Mirror().appLastUpdateTime; }
    static const std::string& GetAppVersionName();

    /// The analytics' installation id. Empty until it has arrived, and asked for again while it is.
    static std::string GetUserPseudoId();

private:
    static const DeviceMirror& Mirror();
};

}  // namespace vialto::admux
