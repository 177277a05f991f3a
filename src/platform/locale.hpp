#pragma once

#include <string>
#include <string_view>

namespace vialto::platform {

/// A language with its optional script and region.
struct Locale {
    /// Reads "th_TH", "zh-Hant-HK" or "de_DE.UTF-8@euro".
    static Locale Parse(std::string_view name);
    /// The locale the phone is set to.
    static Locale OfDevice();

    /// "th-TH", or "th" without a region.
    std::string CultureName() const;

    /// The system-language number: 0 Afrikaans to 41 Traditional Chinese, 42 Malay, and 43 for every other language.
    int SystemLanguage() const;

    std::string language;  ///< Lower case.
    std::string script;    ///< Lower case; may be empty.
    std::string region;    ///< Upper case; may be empty.
};

}  // namespace vialto::platform
