#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "localization/local_language.hpp"

namespace vialto::localization {

/// The texts of one language, from `assets/strings/<name>.tsv`. Main thread only.
class StringTable {
public:
    using Texts = std::unordered_map<std::string, std::string>;

    constexpr explicit StringTable(std::string_view name) : _name(name) {}

    /// The table of `language`; the English one if it has none.
    static const StringTable& Of(LocalLanguage language);

    /// Reads the file on first use. One that can't be read is logged and gives no texts, so that the game goes on in
    /// English.
    const Texts& Properties() const;

    /// Keys match exactly.
    std::optional<std::string> ReadProperty(std::string_view key) const;

private:
    std::string_view _name;
};

inline constexpr StringTable LanguageEn{"language_en"};
inline constexpr StringTable LanguageZhHK{"language_zh-HK"};
inline constexpr StringTable LanguageFr{"language_fr"};
inline constexpr StringTable LanguageDe{"language_de"};
inline constexpr StringTable LanguageIt{"language_it"};
inline constexpr StringTable LanguageJa{"language_ja"};
inline constexpr StringTable LanguageKo{"language_ko"};
inline constexpr StringTable LanguagePt{"language_pt"};
inline constexpr StringTable LanguageEs{"language_es"};
inline constexpr StringTable LanguageRu{"language_ru"};
inline constexpr StringTable LanguageMs{"language_ms"};
inline constexpr StringTable LanguageVi{"language_vi"};
inline constexpr StringTable LanguageIn{"language_in"};
inline constexpr StringTable LanguageNl{"language_nl"};
// These two have each other's names: `LanguageTh` is Turkish and `LanguageTr` is Thai. `Of` allows for it.
inline constexpr StringTable LanguageTh{"language_th"};
inline constexpr StringTable LanguageTr{"language_tr"};

}  // namespace vialto::localization
