#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "localization/local_language.hpp"
#include "localization/locale_source.hpp"

namespace vialto::localization {

/// The game's own texts in the current language.
class Locale {
public:
    /// Falls back to English for a key that the current language's table lacks.
    static std::optional<std::string> GetProperty(std::string_view key);

    // One accessor a key, such as `GeneralTextLevel()`.
#define TEXT_KEY(key) \
    static std::optional<std::string> key() { return GetProperty(#key); }
#include "localization/text_keys.inc"
#undef TEXT_KEY
};

/// Offers `Locale` to `LocaleRuntime`.
class LanguageRuntime final : public IRuntime {
public:
    std::optional<std::string> FindProperty(std::string_view key) const override;
    /// The game has no localized pictures, so this throws `std::runtime_error` for every key.
    SpriteRef FindPicture(std::string_view key) const override;

    static LocalLanguage GetDefaultLanguage() { return LocaleConfig::DefaultLanguage; }
};

}  // namespace vialto::localization
