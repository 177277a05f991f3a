#include "engine/text/font.hpp"

#include <array>

namespace vialto {
namespace {

constexpr std::array<Font, 5> kFonts{{
    {"NotoSans", "Noto Sans,Noto Sans Thai,Noto Sans CJK SC", "en"},
    {"NotoSansJP", "Noto Sans,Noto Sans CJK JP,Noto Sans Thai", "ja"},
    {"NotoSansKR", "Noto Sans,Noto Sans CJK KR,Noto Sans Thai", "ko"},
    {"NotoSansThai", "Noto Sans,Noto Sans Thai,Noto Sans CJK SC", "th"},
    {"NotoSansTC", "Noto Sans,Noto Sans CJK TC,Noto Sans Thai", "zh-tw"},
}};

constinit const Font* defaultFont = kFonts.data();

}  // namespace

const Font* Font::Find(std::string_view name) {
    for (const Font& font : kFonts) {
        if (name == font.name) return &font;
    }
    return nullptr;
}

const Font& Font::Default() {
    return *defaultFont;
}

void Font::SetDefault(const Font& font) {
    defaultFont = &font;
}

}  // namespace vialto
