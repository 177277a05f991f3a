#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace vialto::platform {

/// The phone's vibrator. Calls that vibrate answer whether they did. Main thread only.
class IVibrator {
public:
    virtual ~IVibrator() = default;

    virtual bool CheckVibrator() = 0;
    virtual bool HasAmplitudeControl() = 0;

    /// A short tap: 0 light, 1 medium, 2 heavy.
    virtual bool HapticFeedback(int mode) = 0;
    virtual bool Vibrate(std::chrono::milliseconds duration) = 0;
    virtual bool VibrateOneShot(std::chrono::milliseconds duration, int amplitude) = 0;
    /// Timings are milliseconds; `repeat` is where to go back to, or -1.
    virtual bool VibratePattern(const std::vector<int64_t>& timings, int repeat) = 0;
    virtual bool VibratePattern(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes,
                                int repeat) = 0;
    virtual bool VibratePredefined(int effect) = 0;
    virtual void Cancel() = 0;
};

}  // namespace vialto::platform
