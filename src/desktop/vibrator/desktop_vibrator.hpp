/*
 * Answers the app's vibration calls at once from the device file, without the delays of `Answer`,
 * and leaves a trace of each vibration in the journal.
 */
#pragma once

#include "desktop/stand_in.hpp"
#include "platform/vibrator.hpp"

namespace vialto::desktop {

/// Journals what a phone would feel.
class DesktopVibrator final : public platform::IVibrator, public StandIn {
public:
    explicit DesktopVibrator(Phone& phone) : StandIn(phone, "vibrator") {}

    // The fallback is false, so a device file that does not mention "vibrator.present" describes a
    // phone without a vibrator.
    bool CheckVibrator() override { return Setting<bool>("present"); }
    bool HasAmplitudeControl() override { return CheckVibrator() && Setting<bool>("amplitude_control"); }

    bool HapticFeedback(int mode) override;
    bool Vibrate(std::chrono::milliseconds duration) override;
    bool VibrateOneShot(std::chrono::milliseconds duration, int amplitude) override;
    bool VibratePattern(const std::vector<int64_t>& timings, int repeat) override;
    bool VibratePattern(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes, int repeat) override;
    bool VibratePredefined(int effect) override;
    // Has no result to give, so neither the vibrator's presence nor the faults are consulted.
    void Cancel() override { Record("Cancel"); }

private:
    bool Play(std::string_view call, const Json& fields);
};

}  // namespace vialto::desktop
