// The colours, text styles and measures that every screen shares.
#pragma once

#include "base/color.hpp"
#include "engine/text/text_style.hpp"

namespace vialto::theme {

/// The colour of a button or bar: green goes on, gold is a reward, blue is ordinary and slate is the lesser choice.
enum class Tone { Green, Blue, Gold, Red, Slate };

inline constexpr Color kInk = Color::White();
inline constexpr Color kSoftInk = Color::Rgb(0xC5CAF7);
inline constexpr Color kLinkInk = Color::Rgb(0x7FD6FF);
inline constexpr Color kGold = Color::Rgb(0xFFD34D);
/// The darkest blue, of shadows and covers.
inline constexpr Color kNight = Color::Rgb(0x0D0E2B);
/// A sunken area in a card.
inline constexpr Color kWell = Color::Rgb(0x1C1D52);
/// A raised area in a card.
inline constexpr Color kTile = Color::Rgb(0x474E9E);
/// What dims the screen behind a dialog.
inline constexpr Color kBackdrop = Color::Rgb(0x08091F, 0.82f);

inline constexpr TextEffects kSoftShadow{.shadow = 0.05f, .shadowColor = kNight.WithAlpha(0.35f)};
inline constexpr TextEffects kDeepShadow{.shadow = 0.07f, .shadowColor = kNight.WithAlpha(0.8f)};

/// The large gold word of a celebration.
inline constexpr TextStyle kDisplay{.size = 160,
                                    .minScale = 0.35f,
                                    .bold = true,
                                    .color = Color::Rgb(0xFFE680),
                                    .gradientTo = Color::Rgb(0xFFA41F),
                                    .effects = {.shadow = 0.08f, .shadowColor = Color::Rgb(0x8A4A05)}};
/// A dialog's title. It stays on one line, shrinking rather than wrapping, as a title does.
inline constexpr TextStyle kTitle{
    .size = 76, .minScale = 0.5f, .bold = true, .lineHeight = 1.2f, .effects = kDeepShadow};
inline constexpr TextStyle kHeading{.size = 60, .minScale = 0.5f, .bold = true, .effects = kSoftShadow};
/// Running text.
inline constexpr TextStyle kBody{.size = 46, .minScale = 0.55f, .wrap = true, .lineHeight = 1.4f, .color = kSoftInk};
/// A number or a few words on a bar, tile or pill.
inline constexpr TextStyle kCaption{.size = 42, .minScale = 0.5f, .bold = true, .effects = kSoftShadow};
inline constexpr TextStyle kFootnote{.size = 34, .minScale = 0.6f, .wrap = true, .color = kSoftInk};

inline constexpr Vec2 kButtonSize{580, 176};
inline constexpr float kIconButtonSize = 128;
/// The distance that controls keep from the screen's edge.
inline constexpr float kMargin = 56;
/// The strip at the bottom of the screen that a banner ad may cover, on a phone held upright.
inline constexpr float kBannerHeight = 170;
/// The tallest banner, in density-independent points. A point is more of the design size on a wide screen, where the
/// banner covers more than `kBannerHeight`.
inline constexpr float kBannerPoints = 60;

}  // namespace vialto::theme
