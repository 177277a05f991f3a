#pragma once

namespace vialto::app {

struct Injections {
    /// Registers the settings that the game ships with. The debug console lists them in this order.
    static void Inject();
};

}  // namespace vialto::app
