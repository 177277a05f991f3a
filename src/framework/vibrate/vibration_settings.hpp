#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/runtime/settings.hpp"

namespace vialto::nimbra {

BOOST_DEFINE_ENUM_CLASS(AndroidVibrationType, Default, OneShot, DefaultWaveForm, WaveForm, PredefineEffect)

/// Android's own numbers.
enum class PredefineEffect { Click = 0, DoubleClick = 1, Tick = 2, HeavyClick = 5 };
BOOST_DESCRIBE_ENUM(PredefineEffect, Click, DoubleClick, Tick, HeavyClick)

/// One custom vibration. Its type says which of the other fields count.
struct AndroidLevel {
    /// Milliseconds, for the wave forms.
    std::vector<int64_t> Timings;
    /// A one-shot uses the first.
    std::vector<int> Amplitudes;
    AndroidVibrationType Type = AndroidVibrationType::Default;
    /// For the wave forms; -1 for no repetition.
    int Repeat = 0;
    /// Seconds, for a default or one-shot vibration.
    float Duration = 0;
    PredefineEffect Effect = PredefineEffect::Click;
};
BOOST_DESCRIBE_STRUCT(AndroidLevel, (), (Timings, Amplitudes, Type, Repeat, Duration, Effect))

/// Not read on Android.
struct AppleLevel {
    float Intensity = 0;
    float Sharpness = 0;
    float Duration = 0;
    bool Continuous = false;
};
BOOST_DESCRIBE_STRUCT(AppleLevel, (), (Intensity, Sharpness, Duration, Continuous))

struct VibrationSettings final : PreferenceSettings<VibrationSettings> {
    std::vector<AndroidLevel> AndroidLevels;
    std::vector<AppleLevel> AppleLevels;

    std::string ToString() const override {
        return FormatPattern("AndroidLevels:共 {0}档\n AppleLevels: 共 {1} 档", AndroidLevels.size(),
                             AppleLevels.size());
    }
};
BOOST_DESCRIBE_STRUCT(VibrationSettings, (), (AndroidLevels, AppleLevels))

}  // namespace vialto::nimbra
