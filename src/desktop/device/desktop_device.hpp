/*
 * Declares a device whose app, system and installation facts are fixed at construction, while the
 * network state and the launch address are looked up anew at each call.
 */
#pragma once

#include "desktop/stand_in.hpp"
#include "platform/device.hpp"

namespace vialto::desktop {

/// The phone's facts, from the device file. The first launch on a data folder counts as the installation.
class DesktopDevice final : public platform::IDevice, public StandIn {
public:
    // Fills the fields below and may write the installation's record, so constructing a device on
    // a new data folder has a lasting effect.
    explicit DesktopDevice(Phone& phone);

    const platform::AppFacts& App() const override { return _app; }
    const platform::SystemFacts& System() const override { return _system; }
    const Path& DataFolder() const override { return ThePhone().setup.dataFolder; }
    WallTime FirstInstallTime() const override { return _firstInstallTime; }
    WallTime LastUpdateTime() const override { return _lastUpdateTime; }
    std::string LocaleName() const override { return _locale; }
    platform::Reachability NetworkReachability() const override;
    std::string LaunchAddress() const override;

private:
    void ReadAppFacts();
    void ReadSystemFacts();
    void ReadInstallation();

    platform::AppFacts _app;
    platform::SystemFacts _system;
    std::string _locale;
    WallTime _firstInstallTime;
    WallTime _lastUpdateTime;
};

}  // namespace vialto::desktop
