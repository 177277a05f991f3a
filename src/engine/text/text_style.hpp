#pragma once

#include <optional>

#include "base/color.hpp"
#include "base/geometry.hpp"
#include "engine/text/font.hpp"

namespace vialto {

/// Where something sits along one axis: left or top, in the middle, right or bottom.
enum class Align { Start, Center, End };

/// The share of the spare room that lies before something aligned so.
constexpr float ShareBefore(Align align) {
    return align == Align::Start ? 0.0f : align == Align::Center ? 0.5f : 1.0f;
}

/// What is drawn behind the letters. Lengths are shares of the font size, so that they shrink with the text.
struct TextEffects {
    float outline = 0;
    Color outlineColor = Color::Black();
    /// How far the shadow reaches below the letters.
    float shadow = 0;
    Color shadowColor = Color::Black();

    bool operator==(const TextEffects&) const = default;
};

struct TextStyle {
    float size = 48;
    /// Text that doesn't fit its box shrinks, down to this share of `size`.
    float minScale = 1;
    bool bold = false;
    bool upperCase = false;
    bool wrap = false;
    /// Off, tags are shown as they are written.
    bool richText = true;
    Align align = Align::Center;
    Align verticalAlign = Align::Center;
    /// From one baseline to the next, as a share of the font size.
    float lineHeight = 1.3f;
    Color color = {};
    /// When set, each line fades from `color` at the top to this at the baseline.
    std::optional<Color> gradientTo = {};
    TextEffects effects = {};
    /// Null follows `Font::Default`.
    const Font* font = nullptr;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace vialto
