#pragma once

#include <string_view>

namespace vialto {

/// A typeface with its fallbacks. Every font can show every script; they differ in their language and in which face
/// they try first. Each face is mapped and cached anew by every thread that lays out text, some megabytes for the
/// few words of the language list, so the fonts share faces where the letters come out alike: the Chinese face, told
/// the language, draws traditional forms as the Hong Kong and Taiwan face does, and Hangul as the Korean face does;
/// only the Han characters that a Korean text may hold keep their Chinese form. Japanese has its own face, because
/// the Chinese one sets full-width punctuation in the Chinese place. Fonts live for the process.
struct Font {
    const char* name;      ///< Its asset address, such as "NotoSansJP".
    const char* families;  ///< Installed families, in the order in which they are tried.
    const char* language;

    /// "NotoSans", "NotoSansJP", "NotoSansKR", "NotoSansThai" or "NotoSansTC"; null for any other name.
    static const Font* Find(std::string_view name);
    /// The font `name` for texts of `language`, such as "tr", whose words decide where their lines break best; the
    /// font's own language where it has none for that one.
    static const Font* Find(std::string_view name, std::string_view language);

    /// The font of every text that has none of its own. At first "NotoSans".
    static const Font& Default();
    static void SetDefault(const Font& font);
};

}  // namespace vialto
