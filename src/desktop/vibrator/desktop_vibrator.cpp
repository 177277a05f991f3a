/*
 * Turns every kind of vibration into a journal entry and a yes or no. The public calls only name
 * themselves and pack their arguments; `Play` records them and decides the result.
 */
#include "desktop/vibrator/desktop_vibrator.hpp"

namespace vialto::desktop {

bool DesktopVibrator::HapticFeedback(int mode) {
    return Play("HapticFeedback", {{"mode", mode}});
}

bool DesktopVibrator::Vibrate(std::chrono::milliseconds duration) {
    return Play("Vibrate", {{"milliseconds", duration.count()}});
}

bool DesktopVibrator::VibrateOneShot(std::chrono::milliseconds duration, int amplitude) {
    return Play("VibrateOneShot", {{"milliseconds", duration.count()}, {"amplitude", amplitude}});
}

bool DesktopVibrator::VibratePattern(const std::vector<int64_t>& timings, int repeat) {
    return Play("VibratePattern", {{"timings", timings}, {"repeat", repeat}});
}

// Shares its name with the overload above, so one fault entry covers both; in the journal only
// "amplitudes" tells them apart.
bool DesktopVibrator::VibratePattern(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes,
                                     int repeat) {
    return Play("VibratePattern", {{"timings", timings}, {"amplitudes", amplitudes}, {"repeat", repeat}});
}

bool DesktopVibrator::VibratePredefined(int effect) {
    return Play("VibratePredefined", {{"effect", effect}});
}

bool DesktopVibrator::Play(std::string_view call, const Json& fields) {
    Record(call, fields);
    // Recorded even when no vibrator is present. A "silent" fault still gives true, as only "fail"
    // counts here.
    return CheckVibrator() && !Fails(call);
}

}  // namespace vialto::desktop
