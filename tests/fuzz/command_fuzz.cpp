// Commands from the native plug-in, which any app on the phone could send it: kx://cmd/NAME?key=value&...
// They run against the desktop's stand-ins, on a data folder of the run's own, and each is followed by a frame so
// that what it started can finish.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/clock.hpp"
#include "base/immortal.hpp"
#include "base/workers.hpp"
#include "desktop/device_file.hpp"
#include "desktop/host/device_setup.hpp"
#include "desktop/phone.hpp"
#include "desktop/stand_ins.hpp"
#include "engine/scene/frame_loop.hpp"
#include "fuzz_support.hpp"
#include "mediation/bridge/command_bridge.hpp"
#include "mediation/testmode/mediation_debugger.hpp"

namespace vialto {
namespace {

constexpr Seconds kFrame{1.0 / 60};

Path& ScratchFolder() {
    static Immortal<Path> folder(std::filesystem::temp_directory_path() /
                                 ("vialto-command-fuzz-" + std::to_string(getpid())));
    return *folder;
}

ManualTimeSource& StartPhoneOnce() {
    static const std::shared_ptr<ManualTimeSource> time = [] {
        std::filesystem::create_directories(ScratchFolder() / "data");
        std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
        const desktop::PhoneSetup setup{.assetsFolder = Files::ProgramFolder() / "assets",
                                        .dataFolder = ScratchFolder() / "data"};
        auto device = std::make_unique<desktop::DeviceFile>(setup.assetsFolder / "device.json", std::nullopt);
        auto virtualTime = desktop::UseVirtualTime(*device);
        static Immortal<desktop::Phone> phone(setup, std::move(device));
        desktop::InstallStandIns(*phone);
        return virtualTime;
    }();
    return *time;
}

void RunFrame(ManualTimeSource& time) {
    Workers::WaitIdle();
    time.Advance(kFrame);
    FrameLoop::Step();
}

}  // namespace
}  // namespace vialto

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialto;
    fuzz::QuietLog();
    ManualTimeSource& time = StartPhoneOnce();
    const std::string command(reinterpret_cast<const char*>(data), size);
    try {
        admux::CommandBridge::ExecuteCmdFromNative(command);
    } catch (const std::invalid_argument&) {
        // A monitor mode that doesn't exist goes back to the sender.
    }
    RunFrame(time);
    // One "show_log" would otherwise fill the rest of the run with the library's log.
    admux::MediationDebugger::SetForceShowLog(false);
    fuzz::ExpectNothingCaught();
    return 0;
}
