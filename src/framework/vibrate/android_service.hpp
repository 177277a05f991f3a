#pragma once

#include <vector>

#include "framework/vibrate/vibration.hpp"
#include "framework/vibrate/vibration_settings.hpp"

namespace vialto::nimbra::vibrate {

/// Turns each request into one call on the phone's vibrator. It keeps the levels that it found when it was made.
class AndroidService final : public IVibration {
public:
    void Init() override {}
    bool Haptic(Vibrator::HapticMode mode) override;
    bool HasVibrator() override;
    bool HasAmplitudeControl() override;
    bool VibrateCustomLevel(int level) override;
    void Cancel() override;

    /// False, without a call, for an unknown type or a one-shot that has no amplitude.
    static bool VibrateCustom(const AndroidLevel& level);

private:
    const std::vector<AndroidLevel> _levels = VibrationSettings::LoadSettings().AndroidLevels;
};

}  // namespace vialto::nimbra::vibrate
