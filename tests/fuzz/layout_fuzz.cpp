// Line breaking: any text, in any font and at any width, is laid out, and its lines are the text's own, in order.
// The first bytes choose the font, the style and the box; the rest is the text, rich or plain.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/text_layout.hpp"
#include "fuzz_support.hpp"

namespace vialto {
namespace {

constexpr const char* kFonts[] = {"NotoSans", "NotoSansJP", "NotoSansKR", "NotoSansThai", "NotoSansTC"};
/// Whose words lean on their neighbours, for the font of Latin letters.
constexpr const char* kLanguages[] = {"", "tr", "id", "es", "vi", "fr", "ru"};
constexpr size_t kSettings = 5;

bool StartsWithNoBreakSpace(std::string_view line) {
    return line.starts_with("\u00A0") || line.starts_with("\u202F") || line.starts_with("\u2007");
}

bool EndsParagraph(std::string_view before) {
    return before.ends_with('\n') || before.ends_with('\r') || before.ends_with("\u2029") || before.ends_with("\u2028");
}

void Check(const uint8_t* settings, std::string_view text) {
    const uint8_t flags = settings[0];
    const TextStyle style{.size = 8.0f + static_cast<float>(settings[3] % 120),
                          .minScale = flags & 0x40 ? 0.5f : 1.0f,
                          .bold = (flags & 0x08) != 0,
                          .upperCase = (flags & 0x10) != 0,
                          .wrap = (flags & 0x20) == 0,
                          .richText = (flags & 0x80) == 0,
                          .align = flags & 0x04 ? Align::Start : Align::Center,
                          .font = Font::Find(kFonts[settings[4] % std::size(kFonts)],
                                             kLanguages[settings[4] / std::size(kFonts) % std::size(kLanguages)])};
    const float width = static_cast<float>(settings[1] | (settings[2] & 0x07) << 8);
    const float height =
        settings[2] & 0x08 ? TextLayout::kUnbounded : 40.0f + static_cast<float>(settings[2] >> 4) * 60;
    const TextLayout layout(text, style, {width, height});

    // The lines are pieces of the text, in its order; no line but a paragraph's first starts with a no-break space.
    const std::string& plain = layout.PlainText();
    size_t at = 0;
    for (const std::string& line : layout.LineTexts()) {
        const size_t found = plain.find(line, at);
        if (found == std::string::npos) std::abort();
        if (style.wrap && found > 0 && StartsWithNoBreakSpace(line) && !EndsParagraph(plain.substr(0, found))) {
            std::abort();
        }
        at = found + line.size();
    }
    const Vec2 size = layout.Size();
    if (!(size.x >= 0 && size.y >= 0 && size.x < 1e9f && size.y < 1e9f)) std::abort();
    for (const TextLayout::Link& link : layout.Links()) {
        for (const Rect& area : link.areas) layout.LinkAt(area.Center());
    }
    layout.HasMissingGlyph();
    layout.Overflows();
    if (text.size() < 48) layout.Rasterize(0.2f);
}

}  // namespace
}  // namespace vialto

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialto;
    fuzz::QuietLog();
    if (size < kSettings) return 0;
    Check(data, std::string_view(reinterpret_cast<const char*>(data) + kSettings, size - kSettings));
    fuzz::ExpectNothingCaught();
    return 0;
}
