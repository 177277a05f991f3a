/*
 * Checks which calls reach the phone's vibrator for custom levels and haptic modes, and which
 * requests are refused. Levels are put into the shared settings before the module boots, and the
 * journal of the simulated phone shows what was called.
 */
#include "framework/vibrate/vibration_module.hpp"
#include "framework/vibrate/vibration_settings.hpp"
#include "support/framework_test.hpp"

namespace vialto::nimbra {
namespace {

using Type = AndroidVibrationType;
using VibrationTest = test::FrameworkTest;

// Seconds are cut, not rounded, to milliseconds: 0.0019 gives 1. A one-shot takes the first
// amplitude, 130, and ignores the 9; the default wave form leaves its amplitudes out of the call.
TEST_F(VibrationTest, EachKindOfLevelMakesItsOwnCall) {
    const struct {
        AndroidLevel level;
        const char* call;
    } cases[] = {
        {{.Type = Type::Default, .Duration = 0.0019f}, R"({"call":"Vibrate","milliseconds":1})"},
        {{.Amplitudes = {130, 9}, .Type = Type::OneShot, .Duration = 0.05f},
         R"({"call":"VibrateOneShot","milliseconds":50,"amplitude":130})"},
        {{.Timings = {1, 2}, .Amplitudes = {9}, .Type = Type::DefaultWaveForm, .Repeat = -1},
         R"({"call":"VibratePattern","timings":[1,2],"repeat":-1})"},
        {{.Timings = {1}, .Amplitudes = {9}, .Type = Type::WaveForm},
         R"({"call":"VibratePattern","timings":[1],"amplitudes":[9],"repeat":0})"},
        {{.Type = Type::PredefineEffect, .Effect = PredefineEffect::HeavyClick},
         R"({"call":"VibratePredefined","effect":5})"},
    };
    for (const auto& entry : cases) VibrationSettings::LoadSettings().AndroidLevels.push_back(entry.level);
    Boot<VibrationModule>();

    // A level is an index into the list, so the counter must follow the order in which the cases
    // were added.
    for (int level = 0; const auto& entry : cases) {
        EXPECT_TRUE(GameContext::Resolve<IVibration>()->VibrateCustomLevel(level++));
        Json call = Journal("vibrator").back();
        call.erase("time");
        call.erase("service");
        EXPECT_EQ(DumpJson(call), entry.call);
    }
}

TEST_F(VibrationTest, WhatCannotBePlayedAnswersFalse) {
    VibrationSettings::LoadSettings().AndroidLevels = {{.Type = Type::OneShot}, {.Type = static_cast<Type>(9)}};
    Boot<VibrationModule>();
    IVibration& vibration = *GameContext::Resolve<IVibration>();
    // -1 and 2 lie outside the list of two; 0 has neither amplitude nor duration, and 1 has an
    // unknown type.
    for (const int level : {-1, 0, 1, 2}) EXPECT_FALSE(vibration.VibrateCustomLevel(level)) << level;
    EXPECT_TRUE(Journal("vibrator").empty());

    EXPECT_TRUE(vibration.Haptic(Vibrator::HapticMode::Heavy));
    EXPECT_EQ(Journal("vibrator", "HapticFeedback").at(0)["mode"], 2);
    // The change takes effect without another boot.
    ChangeDevice(R"({"vibrator": {"present": false}})");
    EXPECT_FALSE(vibration.HasVibrator());
    EXPECT_FALSE(vibration.Haptic(Vibrator::HapticMode::Light));
}

}  // namespace
}  // namespace vialto::nimbra
