#pragma once

#include <cstdint>

namespace vialto::game {

/// The least time between two interstitials, set by the remote value "inter_cd". Every launch starts without one.
class InterstitialCooldown {
public:
    bool IsOver() const;
    /// An interstitial has been shown.
    void Restart();

private:
    int64_t _lastShownMilliseconds = 0;
};

}  // namespace vialto::game
