/*
 * Looks fonts up in two constant tables, one with each font in its own language and one with
 * "NotoSans" in further languages. Several entries share a name, so a name alone doesn't identify
 * a `Font`.
 */
#include "engine/text/font.hpp"

#include <array>

namespace vialto {
namespace {

// The first entry must stay "NotoSans": it is the initial default, and `kLanguages` borrows its
// families.
constexpr std::array<Font, 5> kFonts{{
    {"NotoSans", "Noto Sans,Noto Sans Thai,Noto Sans CJK SC", "en"},
    {"NotoSansJP", "Noto Sans,Noto Sans CJK JP,Noto Sans Thai", "ja"},
    {"NotoSansKR", "Noto Sans,Noto Sans CJK SC,Noto Sans Thai", "ko"},
    {"NotoSansThai", "Noto Sans,Noto Sans Thai,Noto Sans CJK SC", "th"},
    {"NotoSansTC", "Noto Sans,Noto Sans CJK SC,Noto Sans Thai", "zh-tw"},
}};

/// The first font for the languages of Latin and Cyrillic letters, which each break their lines by their own words.
constexpr std::array<Font, 11> kLanguages{{
    {"NotoSans", kFonts[0].families, "de"},
    {"NotoSans", kFonts[0].families, "es"},
    {"NotoSans", kFonts[0].families, "fr"},
    {"NotoSans", kFonts[0].families, "id"},
    {"NotoSans", kFonts[0].families, "it"},
    {"NotoSans", kFonts[0].families, "ms"},
    {"NotoSans", kFonts[0].families, "nl"},
    {"NotoSans", kFonts[0].families, "pt"},
    {"NotoSans", kFonts[0].families, "ru"},
    {"NotoSans", kFonts[0].families, "tr"},
    {"NotoSans", kFonts[0].families, "vi"},
}};

constinit const Font* defaultFont = kFonts.data();

}  // namespace

const Font* Font::Find(std::string_view name) {
    for (const Font& font : kFonts) {
        if (name == font.name) return &font;
    }
    return nullptr;
}

const Font* Font::Find(std::string_view name, std::string_view language) {
    for (const Font& font : kLanguages) {
        if (name == font.name && language == font.language) return &font;
    }
    // "NotoSans" with "tr" is found above; "NotoSansJP" with "tr" falls through to the Japanese
    // entry, and an unknown name gives null.
    return Find(name);
}

const Font& Font::Default() {
    return *defaultFont;
}

void Font::SetDefault(const Font& font) {
    // Only the address is kept, so `font` must outlive its time as the default, as the table
    // entries that `Find` returns do.
    defaultFont = &font;
}

}  // namespace vialto
