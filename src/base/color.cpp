/*
 * Turns colour text into `Color` and back. Text after "#" goes to `ParseDigits`, anything else is
 * looked up in a small table, ignoring case, and what `ToHex` writes can be read by `Parse` again.
 */
#include "base/color.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "base/text.hpp"

namespace vialto {
namespace {

constexpr std::pair<std::string_view, uint32_t> kNamedColors[] = {
    {"black", 0x000000},  {"blue", 0x0000FF}, {"cyan", 0x00FFFF},    {"gray", 0x808080},
    {"green", 0x008000},  {"grey", 0x808080}, {"magenta", 0xFF00FF}, {"orange", 0xFFA500},
    {"purple", 0x800080}, {"red", 0xFF0000},  {"white", 0xFFFFFF},   {"yellow", 0xFFFF00},
};

std::optional<Color> ParseDigits(std::string_view text) {
    std::string digits;
    // Up to four digits are the short form and each is doubled, so "F80" becomes "FF8800" and then
    // gets an opaque alpha. Other lengths, such as five, fail the size check below.
    for (const char digit : text) digits.append(text.size() <= 4 ? 2 : 1, digit);
    if (digits.size() == 6) digits += "FF";

    uint32_t rgba = 0;
    const char* end = digits.data() + digits.size();
    if (digits.size() != 8 || std::from_chars(digits.data(), end, rgba, 16).ptr != end) return std::nullopt;
    return Color::Rgb(rgba >> 8, static_cast<float>(rgba & 0xFF) / 255);
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) return ParseDigits(text.substr(1));
    for (const auto& [name, rgb] : kNamedColors) {
        if (EqualsIgnoreCase(text, name)) return Rgb(rgb);
    }
    return std::nullopt;
}

std::string Color::ToHex() const {
    const auto hex = [](float channel) {
        // Clamping first keeps the channel to two digits; 0.5 gives 127.5, rounded to 128 and
        // written "80".
        return fmt::format("{:02X}", std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    return "#" + hex(r) + hex(g) + hex(b) + (a < 1 ? hex(a) : "");
}

}  // namespace vialto
