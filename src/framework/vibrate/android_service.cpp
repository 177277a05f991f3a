/*
 * Translates haptic requests into calls on the platform's vibrator and passes its answers back. A
 * custom level travels from an index through a range check to `VibrateCustom`, where its type
 * picks both the platform call and the fields that go with it.
 */
#include "framework/vibrate/android_service.hpp"

#include <algorithm>
#include <chrono>

#include "platform/services.hpp"
#include "platform/vibrator.hpp"

namespace vialto::nimbra::vibrate {
namespace {

platform::IVibrator& Client() {
    return platform::Get<platform::IVibrator>();
}

/// In single precision and cut, so that 0.05 s is 50 ms. The console lets a tester type any number.
std::chrono::milliseconds DurationOf(const AndroidLevel& level) {
    // Converting a float beyond the range of int64_t is undefined, so the product is held within
    // 1e18 either way, below the limit of about 9.2e18. A typed 1e30 seconds becomes 1e18 ms.
    constexpr float kLongest = 1e18f;
    return std::chrono::milliseconds(static_cast<int64_t>(std::clamp(level.Duration * 1000.0f, -kLongest, kLongest)));
}

}  // namespace

bool AndroidService::Haptic(Vibrator::HapticMode mode) {
    // The platform gets the enumerator's position, 0 for `Light` to 2 for `Heavy`, so reordering
    // the enum changes what is played.
    return Client().HapticFeedback(static_cast<int>(mode));
}

bool AndroidService::HasVibrator() {
    return Client().CheckVibrator();
}

bool AndroidService::HasAmplitudeControl() {
    return Client().HasAmplitudeControl();
}

bool AndroidService::VibrateCustomLevel(int level) {
    // The sign is tested before the cast, which would turn -1 into a huge index. With two levels,
    // 0 and 1 play, while -1 and 2 give false.
    return level >= 0 && level < std::ssize(_levels) && VibrateCustom(_levels[static_cast<size_t>(level)]);
}

void AndroidService::Cancel() {
    Client().Cancel();
}

bool AndroidService::VibrateCustom(const AndroidLevel& level) {
    switch (level.Type) {
        case AndroidVibrationType::Default:
            return Client().Vibrate(DurationOf(level));
        case AndroidVibrationType::OneShot:
            // The emptiness test must come first, because `front` on an empty vector is undefined.
            return !level.Amplitudes.empty() && Client().VibrateOneShot(DurationOf(level), level.Amplitudes.front());
        case AndroidVibrationType::DefaultWaveForm:
            return Client().VibratePattern(level.Timings, level.Repeat);
        case AndroidVibrationType::WaveForm:
            return Client().VibratePattern(level.Timings, level.Amplitudes, level.Repeat);
        case AndroidVibrationType::PredefineEffect:
            return Client().VibratePredefined(static_cast<int>(level.Effect));
    }
    return false;
}

}  // namespace vialto::nimbra::vibrate
