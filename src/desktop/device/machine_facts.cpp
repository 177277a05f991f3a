/*
 * Reads the processor's name and the graphics card's facts from Linux's /proc and /sys, and falls
 * back to a general answer where an entry is missing.
 */
#include "desktop/device/machine_facts.hpp"

#include <sys/utsname.h>

#include <filesystem>
#include <fstream>

#include "base/text.hpp"
#include "engine/render/graphics.hpp"

namespace vialto::desktop {
namespace {

constexpr char kCardFolder[] = "/sys/class/drm/card0/device/";
constexpr char kUnknown[] = "Unknown";
constexpr std::pair<int, const char*> kVendors[] = {{0x1002, "AMD"}, {0x10DE, "NVIDIA"}, {0x8086, "Intel"}};

/// Decimal or hexadecimal, as its prefix says.
int64_t CardNumber(const std::string& name) {
    std::ifstream file(kCardFolder + name);
    // With no base set, the stream goes by the prefix: "0x8086" reads as 32902, "8589934592" as
    // decimal. A missing file leaves 0.
    file.unsetf(std::ios::basefield);
    int64_t number = 0;
    file >> number;
    return number;
}

}  // namespace

std::string MachineProcessor() {
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        if (line.starts_with("model name")) return std::string(Trim(line.substr(line.find(':') + 1)));
    }
    // Some processors have no "model name" line; the architecture, such as "aarch64", is given
    // instead.
    utsname machine{};
    uname(&machine);
    return machine.machine;
}

platform::GraphicsFacts MachineGraphics() {
    // The error code keeps a missing link from throwing. The last part of the link's target is the
    // driver's name: "drivers/i915" gives "i915".
    std::error_code noCard;
    const auto driver = std::filesystem::read_symlink(std::string(kCardFolder) + "driver", noCard);
    // The card's memory is read in bytes, and the shift by 20 makes megabytes of it: 8589934592
    // becomes 8192.
    platform::GraphicsFacts facts{.name = noCard ? kUnknown : driver.filename().string(),
                                  .api = Graphics::Api(),
                                  .memoryMegabytes = static_cast<int>(CardNumber("mem_info_vram_total") >> 20),
                                  .id = static_cast<int>(CardNumber("device")),
                                  .vendor = kUnknown,
                                  .vendorId = static_cast<int>(CardNumber("vendor"))};
    // An id outside the table, or the 0 of a missing card, leaves the vendor unknown.
    for (const auto& [id, name] : kVendors) {
        if (id == facts.vendorId) facts.vendor = name;
    }
    return facts;
}

}  // namespace vialto::desktop
