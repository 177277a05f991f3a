/*
 * Passes each haptics request to a list of back-ends and merges their answers into one.
 * `InitAsync` fills the list; until then the requests reach nobody and those with an answer give
 * false.
 */
#include "framework/vibrate/vibration_module.hpp"

#include <algorithm>

#include "framework/vibrate/android_service.hpp"

namespace vialto::nimbra {

Task<> VibrationModule::InitAsync() {
    _services.push_back(std::make_unique<vibrate::AndroidService>());
    SetStatus(Status::Initialized);
    co_return;
}

bool VibrationModule::Haptic(Vibrator::HapticMode mode) {
    bool vibrated = false;
    // `|=` doesn't short-circuit, so a back-end is still called after an earlier one has vibrated.
    for (const auto& service : _services) vibrated |= service->Haptic(mode);
    return vibrated;
}

bool VibrationModule::HasVibrator() {
    // A query may stop at the first yes, unlike the requests that vibrate.
    return std::ranges::any_of(_services, &IVibration::HasVibrator);
}

bool VibrationModule::HasAmplitudeControl() {
    return std::ranges::any_of(_services, &IVibration::HasAmplitudeControl);
}

bool VibrationModule::VibrateCustomLevel(int level) {
    bool vibrated = false;
    for (const auto& service : _services) vibrated |= service->VibrateCustomLevel(level);
    return vibrated;
}

void VibrationModule::Cancel() {
    for (const auto& service : _services) service->Cancel();
}

}  // namespace vialto::nimbra
