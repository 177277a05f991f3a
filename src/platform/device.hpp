#pragma once

#include <filesystem>
#include <string>

#include "base/clock.hpp"

namespace vialto::platform {

/// What the installed package says about itself.
struct AppFacts {
    std::string id;  ///< Ends in ".test" in a debug package.
    std::string version;
    int versionCode = 0;
    std::string productName;
    std::string companyName;
    std::string engineVersion;
    bool isDebugBuild = false;
};

enum class DeviceType { Unknown, Handheld, Console, Desktop };

struct GraphicsFacts {
    std::string name;
    std::string api;
    int memoryMegabytes = 0;
    int id = 0;
    std::string vendor;
    int vendorId = 0;
};

/// The phone and its operating system.
struct SystemFacts {
    std::string brand;
    std::string model;
    std::string name;
    DeviceType type = DeviceType::Handheld;
    std::string deviceId;
    std::string advertisingId;
    std::string operatingSystem;  ///< For people: "Android OS 13 / API-33".
    std::string osVersion;        ///< "13".
    int apiLevel = 0;
    int memoryMegabytes = 0;
    std::string processor;
    int processorCount = 0;
    GraphicsFacts graphics;
};

enum class Reachability { NotReachable, CarrierData, LocalNetwork };

/// The phone the app runs on, which is always an Android one. Callable from any thread.
/// Screen size, density and safe area belong to the engine's `Screen`, the time zone to `Clock`.
class IDevice {
public:
    virtual ~IDevice() = default;

    virtual const AppFacts& App() const = 0;
    virtual const SystemFacts& System() const = 0;

    /// The app's persistent folder. It exists and can be written.
    virtual const std::filesystem::path& DataFolder() const = 0;

    virtual WallTime FirstInstallTime() const = 0;
    /// When the running version was first started.
    virtual WallTime LastUpdateTime() const = 0;

    /// Such as "th_TH". `Locale` in "platform/locale.hpp" gives its culture name, region and language number.
    virtual std::string LocaleName() const = 0;

    virtual Reachability NetworkReachability() const = 0;

    /// The address that opened the app; empty when its icon did.
    virtual std::string LaunchAddress() const = 0;
};

}  // namespace vialto::platform
