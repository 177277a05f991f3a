#pragma once

#include <memory>
#include <optional>

#include "app/options.hpp"
#include "desktop/host/data_folder_lock.hpp"
#include "desktop/phone.hpp"

namespace vialto::app {

/// One launch of the game, in three steps between which a host sets up its clock and screen. The first two throw
/// `desktop::LaunchError` for what the user can put right, and do so before any file has changed.
class Launch {
public:
    /// Reads the device file and checks the assets. The launch lives until the process ends.
    static Launch& Prepare(Options options);

    const desktop::DeviceFile& Device() const { return _phone ? _phone->device : *_device; }

    /// Takes the data folder and opens the journal. `attended` says that a person sits at a real window.
    desktop::Phone& Claim(bool attended);

    /// Installs the stand-ins, runs the load hooks and builds the first scene.
    void Start();

private:
    explicit Launch(Options options);

    Options _options;
    std::unique_ptr<desktop::DeviceFile> _device;
    std::optional<desktop::DataFolderLock> _lock;
    std::optional<desktop::Phone> _phone;
};

}  // namespace vialto::app
