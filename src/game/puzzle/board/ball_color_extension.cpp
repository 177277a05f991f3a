/*
 * Maps ball colours to the shades of effects, and sprite numbers to ball colours. Both are table
 * lookups with a fallback for values outside the table.
 */
#include "game/puzzle/board/ball_color_extension.hpp"

#include <array>

namespace vialto::game::BallColorExtension {

// The table follows the enum's order from `Red`, so the two must change together. A value before
// `Red` wraps to a huge unsigned index, so one comparison covers both ends.
Color ColorToColor(BallColor ballColor) {
    constexpr std::array<uint32_t, 12> kFromRed{0xE8625B, 0x7582FF, 0xF7DC45, 0x4EF442, 0xD468FF, 0xFDA263,
                                                0x76FFFF, 0xF7BBD9, 0xDCB1F4, 0xFF6ABD, 0x63BFF8, 0x2FB27C};
    const size_t index = static_cast<size_t>(ballColor) - static_cast<size_t>(BallColor::Red);
    return index < kFromRed.size() ? Color::Rgb(kFromRed[index]) : Color::White();
}

BallColor AssetIndexToColor(int index) {
    using enum BallColor;
    constexpr std::array kRainbow{Red,    Orange,      Yellow,  Green, BluishGreen, LightBlue, Blue,
                                  Purple, LightPurple, RoseRed, Pink,  BlackGreen,  Gray};
    // 1 gives `Red`, 13 gives `Gray`, and 0 or 14 gives `Empty`.
    return index >= 1 && index <= std::ssize(kRainbow) ? kRainbow[index - 1] : Empty;
}

}  // namespace vialto::game::BallColorExtension
