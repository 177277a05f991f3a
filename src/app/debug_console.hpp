#pragma once

#include "app/options.hpp"

namespace vialto::app {

/// Lists the console's panels, lets the experiments package open its own, and shows the console that was asked for.
void WireDebugConsole(ConsoleKind kind);

}  // namespace vialto::app
