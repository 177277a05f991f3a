#pragma once

#include <memory>
#include <optional>

#include "base/files.hpp"
#include "desktop/device_file.hpp"
#include "desktop/http/backend.hpp"
#include "desktop/journal.hpp"
#include "desktop/life_cycle.hpp"

namespace vialto::desktop {

struct PhoneSetup {
    Path assetsFolder;
    Path dataFolder;
    std::optional<Path> journalFile;
    bool debugPackage = false;
    /// Whether a person sits at a real window. If not, no stand-in may touch the desktop: browser, clipboard, terminal.
    bool attended = false;
};

/// The phone that the desktop pretends to be: what all stand-ins share. It lives until the process ends.
class Phone {
public:
    /// Throws `LaunchError` if the journal cannot be written.
    Phone(PhoneSetup phoneSetup, std::unique_ptr<DeviceFile> deviceFile)
        : setup(std::move(phoneSetup)),
          device(*deviceFile),
          journal(setup.journalFile),
          _device(std::move(deviceFile)) {}

    bool IsOnline() const { return device.Get("online", true); }

    const PhoneSetup setup;
    DeviceFile& device;
    Journal journal;
    LifeCycle lifeCycle;
    Backend backend;

private:
    std::unique_ptr<DeviceFile> _device;
};

}  // namespace vialto::desktop
