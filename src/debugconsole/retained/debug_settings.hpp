#pragma once

#include "base/color.hpp"
#include "base/geometry.hpp"

/// The theme and the measures of the retained front end.
namespace vialto::console::DebugSettings {

inline constexpr Vec2 kResolution{1080, 1920};
/// Of the bubble, in the topmost layer; windows are just in front of it.
inline constexpr int kSortingOrder = 100000;
/// The console's texts are Chinese whatever the game's language.
inline constexpr char kFontAsset[] = "NotoSans";

inline constexpr Color kWindow = Color::Rgb(0x1E2230);
inline constexpr Color kDialog = Color::Rgb(0x2A3042);
inline constexpr Color kOutline = Color::Rgb(0x56618A);
inline constexpr Color kBorderBox = Color::Rgb(0x12151E);
inline constexpr Color kDivider = Color::Rgb(0x3A4157);
inline constexpr Color kControl = Color::Rgb(0x414A66);
inline constexpr Color kAccent = Color::Rgb(0x2F62F5);
inline constexpr Color kNotice = Color::Rgb(0xFFB347);

/// The distance between things, and from a box's edge.
inline constexpr float kGap = 16;
inline constexpr float kControlHeight = 40;
inline constexpr float kTabHeight = 64;

}  // namespace vialto::console::DebugSettings
