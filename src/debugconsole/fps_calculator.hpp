#pragma once

#include "base/clock.hpp"

namespace vialto::console {

/// Counts frames, and works out their rate once a second. The first figure covers the whole time since launch.
class FPSCalculator {
public:
    int FPS() const { return _fps; }

    /// Once a frame.
    void UpdateEvent() {
        ++_frameNumber;
        const Seconds elapsed = Clock::RealTime() - _lastShowFPSTime;
        if (elapsed < 1s) return;
        // The allowance keeps a rounding error in the time from turning a steady 60 into 59.
        _fps = static_cast<int>(_frameNumber / elapsed.count() + 1e-3);
        _frameNumber = 0;
        _lastShowFPSTime += elapsed;
    }

private:
    int _fps = 0;
    int _frameNumber = 0;
    Seconds _lastShowFPSTime{};
};

}  // namespace vialto::console
