#pragma once

// The hardware that the pretended phone really runs on.

#include <string>

#include "platform/device.hpp"

namespace vialto::desktop {

/// The processor's model, or else its architecture.
std::string MachineProcessor();
/// The first graphics card. What the system doesn't tell stays 0 or "Unknown".
platform::GraphicsFacts MachineGraphics();

}  // namespace vialto::desktop
