#pragma once

#include <string>
#include <string_view>

/// What the developer overlay can do. A text that is not the number asked for is ignored.
namespace vialto::game::DebugCommands {

// These do nothing unless a board stands idle.

void AddProps();
void ToLast();
void ToVictory();
void ToNext();
/// Both take a level number, from 1. The normal levels that are skipped count towards the chest.
void ToGoto(std::string_view text);
void ToSpecialGoto(std::string_view text);
/// Toasts the next move.
void Solve();

// For trying out sounds, skins and vibrations; no button is wired to them.

/// Each steps to the effect's next recording, and gives the label that a button for it would have now.
std::string SwitchHitSound();
std::string SwitchActiveSound();
std::string SwitchCompleteSound();
std::string SwitchClickSound();
std::string SwitchVictorySound();

void ChangeBall(std::string_view text);
/// Seconds; 0.5 if they are below 0 or above 10.
void ChangeVibrateTime(std::string_view text);
/// 255 if it is below 0 or above that.
void ChangeVibrateAmplitude(std::string_view text);
void DoVibrate();
void CancelVibrate();

}  // namespace vialto::game::DebugCommands
