#pragma once

namespace vialto::console {

/// The debug console's front door. Main thread only.
class DebugBox {
public:
    /// Switches the capture of log lines, and sets how many are kept; 0 means all.
    static void SetLogCache(bool enable, int maxCacheSize = 0);
};

}  // namespace vialto::console
