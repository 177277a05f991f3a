/*
 * Checks how the debug commands step through sound variants and read typed vibration values, both
 * of which they keep in shared state.
 */
#include "game/overlay/debug_commands.hpp"

#include <gtest/gtest.h>

#include "game/data/device_utils.hpp"
#include "game/shell/audio_manager.hpp"

namespace vialto::game {
namespace {

TEST(DebugCommands, SoundSteppersGoRoundTheirRecordings) {
    EXPECT_EQ(DebugCommands::SwitchHitSound(), "下落\n3");
    for (const int expected : {1, 2, 3, 22, 222, 0}) {
        DebugCommands::SwitchActiveSound();
        EXPECT_EQ(AudioManager::Instance().Variants.lift, expected);
    }
}

TEST(DebugCommands, VibrationValuesOutOfRangeFallBackAndNonNumbersAreIgnored) {
    struct Case {
        const char* text;
        float time;
        int amplitude;
    };
    // The order of the rows matters: "x" leaves the 7 of the row before. The two limits differ, as
    // 11 is too much for the time but fine for the amplitude.
    for (const auto& [text, time, amplitude] : {Case{"7", 7, 7}, {"x", 7, 7}, {"11", 0.5f, 11}, {"-1", 0.5f, 255}}) {
        DebugCommands::ChangeVibrateTime(text);
        DebugCommands::ChangeVibrateAmplitude(text);
        EXPECT_EQ(std::pair(VibrateUtil::VibrateTime, VibrateUtil::VibrateAmplitude), std::pair(time, amplitude))
            << text;
    }
}

}  // namespace
}  // namespace vialto::game
