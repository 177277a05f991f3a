/*
 * Looks up the game's own texts in the table of the current language, with English behind it.
 */
#include "localization/locale.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "localization/global_state.hpp"
#include "localization/string_table.hpp"

namespace vialto::localization {

// Only a missing key falls back to English. A key with an empty text returns that empty text,
// which `LocaleRuntime` then treats as missing.
std::optional<std::string> Locale::GetProperty(std::string_view key) {
    const auto text = StringTable::Of(GlobalState::Instance().LocaleLanguage()).ReadProperty(key);
    return text ? text : LanguageEn.ReadProperty(key);
}

std::optional<std::string> LanguageRuntime::FindProperty(std::string_view key) const {
    return Locale::GetProperty(key);
}

SpriteRef LanguageRuntime::FindPicture(std::string_view key) const {
    throw std::runtime_error(fmt::format("Can't find picture for key {}", key));
}

}  // namespace vialto::localization
