/*
 * Numbers the UI languages so that a platform language number turns into one by a plain cast, and
 * names the default language and those that have texts. The casts tie the order of the enumerators
 * to the platform's numbering.
 */
#pragma once

#include <array>

#include <boost/describe/enum.hpp>

namespace vialto::localization {

/// Up to `Malay` the values are the platform's system-language numbers. The player's choice is stored by name.
enum class LocalLanguage {
    // Counting starts at 0 here, so `English` is 10 and `Malay` is 42. A language inserted or
    // moved before `Malay` would shift the ones behind it off the platform's numbers.
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Malay,
    // Has the value 43, the same as `kUnknownSystemLanguage`, so `ToLocal` never returns it.
    Hindi,
    Unknown = 999,
};
// Boost.Describe knows only the enumerators listed here, so a new language has to be added to this
// list as well to be found by name.
BOOST_DESCRIBE_ENUM(LocalLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish,
                    Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
                    Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
                    Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
                    ChineseSimplified, ChineseTraditional, Malay, Hindi, Unknown)

namespace LanguageExtension {

/// The number with which the platform reports a language it doesn't know.
inline constexpr int kUnknownSystemLanguage = 43;

// Only 43 is treated specially; other numbers are cast without a range check, so 10 gives
// `English`.
constexpr LocalLanguage ToLocal(int systemLanguage) {
    return systemLanguage == kUnknownSystemLanguage ? LocalLanguage::Unknown
                                                    : static_cast<LocalLanguage>(systemLanguage);
}

// Values from 43 up all become 43, both `Hindi` (43) and `Unknown` (999). Going back through
// `ToLocal` therefore restores a language only up to `Malay`.
constexpr int ToSystem(LocalLanguage language) {
    const int number = static_cast<int>(language);
    return number < kUnknownSystemLanguage ? number : kUnknownSystemLanguage;
}

}  // namespace LanguageExtension

namespace LocaleConfig {

inline constexpr LocalLanguage DefaultLanguage = LocalLanguage::English;

/// The languages that have texts.
inline constexpr std::array Supports = {
    LocalLanguage::English,    LocalLanguage::ChineseTraditional,
    LocalLanguage::French,     LocalLanguage::German,
    LocalLanguage::Italian,    LocalLanguage::Japanese,
    LocalLanguage::Korean,     LocalLanguage::Portuguese,
    LocalLanguage::Spanish,    LocalLanguage::Russian,
    LocalLanguage::Malay,      LocalLanguage::Vietnamese,
    LocalLanguage::Turkish,    LocalLanguage::Thai,
    LocalLanguage::Indonesian, LocalLanguage::Dutch,
};

}  // namespace LocaleConfig
}  // namespace vialto::localization
